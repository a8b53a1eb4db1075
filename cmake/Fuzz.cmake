# Fuzz targets: the readers of outside data fed by libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer. libFuzzer comes with clang, so a folder of fuzz targets is compiled
# and linked by clang while the rest of the suite keeps its own compiler; the reader sources a
# target names are compiled into it with coverage and sanitizers, everything else comes from the
# suite's libraries as they are. Each target is a CTest test "Fuzz.<name>": its seeds, then a
# fixed number of new inputs from a fixed random seed, so a failure repeats.

find_program(SUITE_CLANGXX NAMES clang++ REQUIRED)
set(SUITE_FUZZ_FLAGS -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
set(SUITE_FUZZ_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunFuzz.cmake)

# Called first in a folder of fuzz targets: clang compiles and links every target of that folder.
# The compile and link rules are read per folder, so the suite's other folders are untouched.
macro(suite_fuzz_folder)
  set(CMAKE_CXX_COMPILE_OBJECT "${SUITE_CLANGXX} <DEFINES> <INCLUDES> <FLAGS> -o <OBJECT> -c <SOURCE>")
  set(CMAKE_CXX_LINK_EXECUTABLE
      "${SUITE_CLANGXX} <FLAGS> <CMAKE_CXX_LINK_FLAGS> <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
endmacro()

# One fuzz target, Fuzz<name>, and its test Fuzz.<name>:
#   suite_fuzz_target(Rtf HARNESS RtfFuzz.cpp READERS ../RtfParser.cpp LIBS platform RUNS 20000)
# HARNESS: the sources with LLVMFuzzerTestOneInput. READERS: the reader sources to instrument;
# they are linked in ahead of LIBS, the libraries that give the rest. The seeds lie in
# seeds/<name>/ beside the harness; RUNS counts the inputs tried, the seeds among them, and SEED
# is libFuzzer's random seed for the new ones (1 unless given).
# OPTIONS: more libFuzzer options for the test's run.
# ENVIRONMENT: more variables for the run (QT_LOGGING_RULES for the warnings the harness expects).
function(suite_fuzz_target name)
  cmake_parse_arguments(ARG "" "RUNS;SEED" "HARNESS;READERS;LIBS;ENVIRONMENT;OPTIONS" ${ARGN})
  set(target Fuzz${name})
  if(NOT ARG_SEED)
    set(ARG_SEED 1)
  endif()
  add_executable(${target} ${ARG_HARNESS} ${ARG_READERS} ${CMAKE_SOURCE_DIR}/platform/testing/fuzz/FuzzHarness.cpp
                           ${CMAKE_SOURCE_DIR}/platform/testing/TestEnvironment.cpp)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests AUTOMOC OFF)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${SUITE_FUZZ_FLAGS})
  target_link_options(${target} PRIVATE ${SUITE_FUZZ_FLAGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} platform)
  target_compile_definitions(${target} PRIVATE SUITE_PROGRAM_DIR="${SUITE_PROGRAM_DIR}"
                                                 SUITE_TEST_SHARE_DIR="${SUITE_TEST_SHARE_DIR}")
  add_dependencies(${target} programfolder test_share)
  suite_fuzz_readers_unbatched(${ARG_READERS})

  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "The fuzz target ${name} has no seeds in ${seeds}")
  endif()
  add_test(NAME Fuzz.${name}
           COMMAND ${CMAKE_COMMAND} -DFUZZER=$<TARGET_FILE:${target}> -DSEEDS=${seeds}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name} -DRUNS=${ARG_RUNS} -DSEED=${ARG_SEED} "-DOPTIONS=${ARG_OPTIONS}"
                   -P ${SUITE_FUZZ_RUNNER})
  set_tests_properties(Fuzz.${name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;UBSAN_OPTIONS=print_stacktrace=1;${ARG_ENVIRONMENT}")
endfunction()

include(GoogleTest)

# Shared build helpers for the suite's libraries, programs and tests.

# Ahead of every target: the ThreadSanitizer build compiles all of them, the precompiled header too,
# with its flags.
include(${CMAKE_CURRENT_LIST_DIR}/Sanitize.cmake)

set(SUITE_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QList> <QtCore/QHash> <QtCore/QObject>
  <QtCore/QTimer> <QtGui/QImage> <QtGui/QPainter> <QtGui/QColor> <QtWidgets/QWidget>
  <QtWidgets/QApplication> <functional> <memory> <optional> <vector>)

# One precompiled header for every target: made per target it took a compiler run over Qt's
# headers and 180 MB of disk each, fifty times over.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/suite_pch.cpp CONTENT "")
add_library(suite_pch STATIC ${CMAKE_BINARY_DIR}/suite_pch.cpp)
set_target_properties(suite_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_link_libraries(suite_pch PRIVATE Qt6::Widgets)
target_precompile_headers(suite_pch PRIVATE ${SUITE_PCH_HEADERS})

function(suite_use_pch target)
  target_precompile_headers(${target} REUSE_FROM suite_pch)
endfunction()

# A first build compiles the sources of the suite's libraries, programs and tests in batches of
# sixteen, one compiler run each, so the headers and inline code they share are compiled once a
# batch rather than once a file. A developer who edits and rebuilds a few files at a time turns
# this off (-DSUITE_UNITY_BUILD=OFF) so that a change recompiles its own file only.
option(SUITE_UNITY_BUILD "Compile the sources in batches (faster first build)" ON)

set(SUITE_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per batch of the unity build (0: a whole target)")

function(suite_use_unity target)
  # A source is compiled on its own when it includes Xlib's headers, whose macros None, Status
  # and Bool would break every source after it in a batch, or when it defines QT_STATICPLUGIN,
  # which Qt's plugin header reads only where it comes first. Every other source may share a
  # batch with any other of its target: the test UnityNames (scripts/check-unity-names) keeps
  # their file-local names apart, whatever the batch size and whichever sources a configuration
  # keeps out of batches.
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} alone REGEX "^#(include <X11/|define QT_STATICPLUGIN)" LIMIT_COUNT 1)
      if(alone)
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      else()
        set_property(GLOBAL APPEND PROPERTY SUITE_UNITY_SOURCES "${target}\t${source}")
      endif()
    endif()
  endforeach()
  if(NOT SUITE_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${SUITE_UNITY_BATCH_SIZE})
  # GCC warns of a class in an anonymous namespace (a test's fixture) used as a base outside the
  # main source, which every source of a batch is: meant for headers, it says nothing here.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# The test that no two sources of a target clash in a batch, over the sources every target
# batches; called once every folder has declared its targets. Two more run the check on a
# fixture of sources that clash in each way it knows, and on two that do not.
function(suite_unity_names_test)
  find_program(SUITE_CTAGS ctags REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(fixture ${CMAKE_SOURCE_DIR}/cmake/tests/unity-names)
  get_property(lines GLOBAL PROPERTY SUITE_UNITY_SOURCES)
  suite_unity_names_list(suite "${lines}")
  suite_unity_names_list(clashing "fixture\t${fixture}/Forste.cpp;fixture\t${fixture}/Andre.cpp;fixture\t${fixture}/Ren.cpp")
  suite_unity_names_list(apart "fixture\t${fixture}/Andre.cpp;fixture\t${fixture}/Ren.cpp")
  add_test(NAME UnityNames COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-unity-names
                                   ${CMAKE_BINARY_DIR}/unity-names/suite.txt)
  add_test(NAME UnityNames.FindsEveryKindOfClash
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-unity-names
                   ${CMAKE_BINARY_DIR}/unity-names/clashing.txt)
  set_tests_properties(UnityNames.FindsEveryKindOfClash PROPERTIES
    PASS_REGULAR_EXPRESSION "macro SKRIV.*whose Verdi meets.*Hjelper is defined.*Lagre is file-local here and declared in a header.*Rod is defined.*Teller is defined.*kBredde is defined.*3 sources of 1 targets, 7 clashes")
  add_test(NAME UnityNames.LetsDistinctNamesMeet
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-unity-names
                   ${CMAKE_BINARY_DIR}/unity-names/apart.txt)
  # A pair of sources for each way of writing a file-local name that its line alone does not
  # show: the pair does not compile in one batch, and the check finds its one clash.
  foreach(form "NamespaceAliasesOfTwoNamespaces navnerom-alias fs"
               "StaticOnTheLineBeforeTheName static-over Hjelper"
               "TemplateHeadAndStaticOnOneLine mal-static Storst"
               "ConstAfterTheType const-etter kBredde")
    string(REPLACE " " ";" form "${form}")
    list(GET form 0 case)
    list(GET form 1 folder)
    list(GET form 2 name)
    suite_unity_names_list(${folder} "fixture\t${fixture}/${folder}/Forste.cpp;fixture\t${fixture}/${folder}/Andre.cpp")
    add_test(NAME UnityNames.Finds${case}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-unity-names
                     ${CMAKE_BINARY_DIR}/unity-names/${folder}.txt)
    set_tests_properties(UnityNames.Finds${case} PROPERTIES
      PASS_REGULAR_EXPRESSION "${name} is defined by more than one source.*2 sources of 1 targets, 1 clashes")
  endforeach()
endfunction()

# scripts/build run on a small project of the suite's shape (cmake/tests/build-script): a build
# folder configured by hand keeps its generator and options, a new one is made for Ninja.
function(suite_build_script_test)
  add_test(NAME BuildScript.KeepsTheGeneratorAndOptionsOfAConfiguredFolder
           COMMAND ${CMAKE_SOURCE_DIR}/cmake/tests/build-script/check ${CMAKE_SOURCE_DIR}/scripts/build)
endfunction()

function(suite_unity_names_list name lines)
  list(JOIN lines "\n" listing)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/unity-names/${name}.txt CONTENT "${listing}\n")
endfunction()

# The source files of a folder and of its rooms (subfolders named in ROOMS), with `sub`
# appended to each folder ("" for the sources themselves, "tests" for their tests).
function(suite_sources out sub)
  set(found)
  foreach(dir "" ${ARGN})
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${sub})
    file(GLOB part CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(APPEND found ${part})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A library of the suite: every .cpp of the folder and its rooms (not of their tests/).
#   suite_library(platform ROOMS files text ui)
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "ROOMS" ${ARGN})
  suite_sources(sources "" ${ARG_ROOMS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  suite_use_pch(${name})
  suite_use_unity(${name})
  set_property(GLOBAL APPEND PROPERTY SUITE_LIBRARIES ${name})
endfunction()

# One test executable per library: every .cpp in the tests/ of the folder and its rooms,
# run headless by CTest.
function(suite_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;ROOMS" ${ARGN})
  suite_sources(sources tests ${ARG_ROOMS})
  if(NOT SUITE_TESTS OR NOT sources)
    return()
  endif()
  # The ThreadSanitizer build compiles the tests of the threaded code only; the other programs stay
  # declared, for the folders that name them, but are not built.
  set(tsan_sources)
  if(SUITE_SANITIZE_THREAD)
    suite_tsan_sources(tsan_sources ${name} ${sources})
    if(tsan_sources)
      set(sources ${tsan_sources})
    endif()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_property(GLOBAL APPEND PROPERTY SUITE_TEST_TARGETS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} suite_testing GTest::gtest GTest::gmock Qt6::Test)
  suite_use_pch(${name})
  suite_use_unity(${name})
  # Each case is its own CTest entry, so CTest's summary names what ran and cases run in parallel.
  # Suites named *XvfbTest need a real X server: they run under suite_xvfb_test only.
  set(properties TIMEOUT 600)
  set(discovery_timeout 5)
  set(left_out *XvfbTest.*)
  if(SUITE_SANITIZE_THREAD)
    if(NOT tsan_sources)
      return()
    endif()
    list(APPEND properties LABELS tsan)
    add_dependencies(tsan_tests ${name})
    # Under ThreadSanitizer a program takes seconds to start and list its cases.
    set(discovery_timeout 120)
    list(APPEND left_out ${SUITE_TSAN_LEFT_OUT})
  endif()
  list(JOIN left_out : left_out)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT ${discovery_timeout}
    TEST_FILTER -${left_out}
    PROPERTIES ${properties})
endfunction()

# A program of the suite: its windows and routines form a library that the program's
# main.cpp and the tests share, so the tests drive the very code the program runs.
#   suite_program(Holtra LIBRARY holtra LIBS platform)
function(suite_program name)
  cmake_parse_arguments(ARG "" "LIBRARY" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  add_library(${ARG_LIBRARY} STATIC ${sources})
  target_include_directories(${ARG_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${ARG_LIBRARY} PUBLIC ${ARG_LIBS} Qt6::Widgets)
  suite_use_pch(${ARG_LIBRARY})
  suite_use_unity(${ARG_LIBRARY})
  set_property(GLOBAL APPEND PROPERTY SUITE_LIBRARIES ${ARG_LIBRARY})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
endfunction()

# End-to-end starts under Xvfb with a saved screenshot.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/Screenshot.cmake)
endif()

# A fuzz target links its readers ahead of their own library: there they stay objects of their
# own, so no batch of the library brings a second copy of them into the link. They stay out of
# the batches in the programs' build too, so the programs' batches of ./run's build are those of
# ./test's, which then finds the programs built.
function(suite_fuzz_readers_unbatched)
  get_property(libraries GLOBAL PROPERTY SUITE_LIBRARIES)
  foreach(reader IN LISTS ARGN)
    get_filename_component(reader ${reader} ABSOLUTE)
    set_source_files_properties(${reader} TARGET_DIRECTORY ${libraries}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()

# libFuzzer targets of the readers of outside data, built by clang; a build of the programs
# alone, or one under ThreadSanitizer, declares no target.
if(SUITE_TESTS AND NOT SUITE_SANITIZE_THREAD)
  include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)
else()
  macro(suite_fuzz_folder)
  endmacro()
  function(suite_fuzz_target name)
    if(NOT SUITE_SANITIZE_THREAD)
      cmake_parse_arguments(ARG "" "RUNS;SEED" "HARNESS;READERS;LIBS;ENVIRONMENT;OPTIONS" ${ARGN})
      suite_fuzz_readers_unbatched(${ARG_READERS})
    endif()
  endfunction()
endif()

# A module of the suite's own: a library in the program folder that the programs load when they
# first need it (platform/system/ProgramModule.h), so the system libraries it links are not
# loaded at every start. It is linked whole (no symbol left for the program to give) and shows
# only its entry. The tests find it in the program folder as the programs do.
#   suite_module(mailmodule SOURCES CurlMailTransfer.cpp LIBS PkgConfig::LIBCURL)
function(suite_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${SUITE_PROGRAM_DIR}
                                           CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  set_property(GLOBAL APPEND PROPERTY SUITE_MODULES ${name})
endfunction()

include(GoogleTest)

# Shared build helpers for the suite's libraries, programs and tests.

set(SUITE_PCH_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QList> <QtCore/QHash> <QtCore/QObject>
  <QtCore/QTimer> <QtGui/QImage> <QtGui/QPainter> <QtGui/QColor> <QtWidgets/QWidget>
  <QtWidgets/QApplication> <functional> <memory> <optional> <vector>)

function(suite_use_pch target)
  target_precompile_headers(${target} PRIVATE ${SUITE_PCH_HEADERS})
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
endfunction()

# One test executable per library: every .cpp in the tests/ of the folder and its rooms,
# run headless by CTest.
function(suite_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;ROOMS" ${ARGN})
  suite_sources(sources tests ${ARG_ROOMS})
  if(NOT SUITE_TESTS OR NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} suite_testing GTest::gtest GTest::gmock Qt6::Test)
  suite_use_pch(${name})
  # Each case is its own CTest entry, so CTest's summary names what ran and cases run in parallel.
  # Suites named *XvfbTest need a real X server: they run under suite_xvfb_test only.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_FILTER -*XvfbTest.*
    PROPERTIES TIMEOUT 600)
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
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARY})
  set_property(GLOBAL APPEND PROPERTY SUITE_PROGRAMS ${name})
  # At start the dynamic loader looks up each symbol every library needs, trying the program's
  # libraries in the order they are named in it. The ones asked for most come first.
  target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed" "$<TARGET_FILE:Qt6::Core>"
                      "$<TARGET_FILE:Qt6::Gui>" -l:libc.so.6 -lstdc++ "$<TARGET_FILE:Qt6::Widgets>"
                      "LINKER:--pop-state")
endfunction()

# End-to-end starts under Xvfb with a saved screenshot.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/Screenshot.cmake)
  include(${CMAKE_CURRENT_LIST_DIR}/Screenshot.cmake)
endif()

# libFuzzer targets of the readers of outside data, built by clang; a build of the programs
# alone declares them as nothing.
if(SUITE_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)
else()
  macro(suite_fuzz_folder)
  endmacro()
  function(suite_fuzz_target)
  endfunction()
endif()

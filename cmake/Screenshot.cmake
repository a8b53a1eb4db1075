# End-to-end start of a program under a private X server (scripts/screenshot): the test
# passes when the program shows a window that is not one flat colour, and leaves the
# screenshot in build/screenshots/<program>.png for a look.
#
#   suite_screenshot_test(program [ARGS argument ...])

set(SUITE_SCREENSHOT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/screenshot)

function(suite_screenshot_test program)
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  add_test(NAME Screenshot.${program}
           COMMAND ${SUITE_SCREENSHOT_SCRIPT} $<TARGET_FILE:${program}>
                   ${CMAKE_BINARY_DIR}/screenshots/${program}.png ${ARG_ARGS})
  set_tests_properties(Screenshot.${program} PROPERTIES TIMEOUT 60 LABELS screenshot)
endfunction()

# Test cases of a test program run once more on a private X server, where the off-screen
# platform cannot show what they check (real popups, the clipboard between programs). With
# WINDOW_MANAGER a window manager runs on it too: windows get title bars and frames.
#
#   suite_xvfb_test(name test_target gtest_filter [SCREEN 1920x1080] [WINDOW_MANAGER])
set(SUITE_WINDOW_MANAGER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-window-manager)
function(suite_xvfb_test name target filter)
  if(NOT SUITE_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "WINDOW_MANAGER" "SCREEN" "" ${ARGN})
  if(NOT ARG_SCREEN)
    set(ARG_SCREEN 1280x1024)
  endif()
  set(wrapper)
  if(ARG_WINDOW_MANAGER)
    set(wrapper ${SUITE_WINDOW_MANAGER_SCRIPT})
  endif()
  # xvfb-run -a takes the first display without a lock from its start number up; suites that
  # start at the same moment from the same number can both take one display, and the second
  # server fails. Each suite starts its search at a number of its own.
  get_property(server GLOBAL PROPERTY SUITE_XVFB_SERVER)
  if(NOT server)
    set(server 100)
  endif()
  math(EXPR next "${server} + 1")
  set_property(GLOBAL PROPERTY SUITE_XVFB_SERVER ${next})
  add_test(NAME Xvfb.${name}
           COMMAND xvfb-run -n ${server} -a -s "-screen 0 ${ARG_SCREEN}x24 -dpi 96" ${wrapper} $<TARGET_FILE:${target}>
                   -platform xcb --gtest_filter=${filter})
  set_tests_properties(Xvfb.${name} PROPERTIES TIMEOUT 180 LABELS screenshot)
  # A window manager places, grows and restores windows in its own time, which a machine busy
  # with other tests stretches past any wait: these suites run with no other test beside them.
  if(ARG_WINDOW_MANAGER)
    set_tests_properties(Xvfb.${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

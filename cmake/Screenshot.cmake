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

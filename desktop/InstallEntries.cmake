# Writes each program's desktop entry with the absolute path of its installed command, so the
# menu starts it whether or not PREFIX/bin is on the search path.
#
# The path stands in double quotes in the Exec key, where a backslash escapes ", `, $ and
# itself and a "%" is doubled; the key, a string value, escapes each backslash once more.
set(SUITE_COMMANDS "${CMAKE_INSTALL_PREFIX}/bin")
string(REPLACE "\\" "\\\\" SUITE_COMMANDS "${SUITE_COMMANDS}")
foreach(special "\"" "`" "$")
  string(REPLACE "${special}" "\\${special}" SUITE_COMMANDS "${SUITE_COMMANDS}")
endforeach()
string(REPLACE "%" "%%" SUITE_COMMANDS "${SUITE_COMMANDS}")
string(REPLACE "\\" "\\\\" SUITE_COMMANDS "${SUITE_COMMANDS}")
set(entries)
foreach(program IN LISTS SUITE_STARTED_PROGRAMS)
  set(entry "${SUITE_ENTRY_STAGE}/no.brisna.${program}.desktop")
  configure_file("${SUITE_ENTRY_SOURCE}/no.brisna.${program}.desktop.in" "${entry}" @ONLY)
  list(APPEND entries "${entry}")
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES ${entries})

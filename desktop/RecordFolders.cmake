# Run by the install before it copies anything: notes each folder on the way to the install's
# folders that does not exist yet, so that scripts/uninstall removes what the install made and
# leaves every folder that was there before. Notes of earlier installs are kept. A folder is
# noted where it really is, DESTDIR and all: a staged install (CPack's among them) must never
# name a folder of the machine's own.
set(made)
if(EXISTS "${SUITE_FOLDER_RECORD}")
  file(STRINGS "${SUITE_FOLDER_RECORD}" made)
endif()
foreach(folder IN LISTS SUITE_INSTALL_FOLDERS)
  set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  while(NOT IS_DIRECTORY "$ENV{DESTDIR}${path}" AND NOT path STREQUAL "/")
    list(APPEND made "$ENV{DESTDIR}${path}")
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" listing)
file(WRITE "${SUITE_FOLDER_RECORD}" "${listing}\n")

# One Debian package of the whole suite (scripts/package runs `cpack -G DEB` on a built tree).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brisna-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Seed d5065f18 maintainers <maintainers@users.noreply.c-seed-d5065f18.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pane file manager with backup, zip, CD and memory tools")
set(CPACK_PACKAGE_DESCRIPTION
    "Brisna is a two-pane file manager with picture viewing, thumbnails, picture
conversion, batch renaming, selection lists, zip, mail and a media player.
Its companions are Sikra (backups from templates), Ulvar (a zip archive
viewer), Rondel (an audio CD player), Holtra (a memory monitor with a tray
icon) and Vendra (a repair tool for Brisna's lists). The programs speak
Norwegian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time, which dpkg-shlibdeps cannot see in the executables: Qt's
# window-system and picture plugins and its Norwegian texts, the fonts and icon themes they
# draw with, udisks2 to take drives out and xdg-utils for the desktop's own programs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, libqt6svg6, qt6-translations-l10n, fonts-liberation, fonts-dejavu-core, adwaita-icon-theme, hicolor-icon-theme, udisks2, xdg-utils")
include(CPack)

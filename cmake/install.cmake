# What `cmake --install` puts where, and the Debian package cpack makes of it:
# the program, the recorder's video plug-in where the program looks for it
# (../lib/readme-intro/ beside bin/), the manual page, the sample release, and
# the players --pack puts a release into (../share/readme-intro/players/),
# where the Windows and web builds have made them.
include(GNUInstallDirs)

configure_file(${PROJECT_SOURCE_DIR}/docs/readme-intro.1.in ${CMAKE_BINARY_DIR}/readme-intro.1 @ONLY)

install(TARGETS readme-intro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS media_libav LIBRARY DESTINATION lib/readme-intro)
install(FILES ${CMAKE_BINARY_DIR}/readme-intro.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
include(${PROJECT_SOURCE_DIR}/cmake/release_files.cmake)
list(TRANSFORM RELEASE_FILES PREPEND ${PROJECT_SOURCE_DIR}/data/ OUTPUT_VARIABLE sample_files)
install(FILES ${sample_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/readme-intro/sample)
set(INTRO_WINDOWS_PLAYER ${PROJECT_SOURCE_DIR}/build-windows/readme-intro.exe CACHE FILEPATH
  "The Windows player to install for --pack (scripts/windows.sh builds it)")
set(INTRO_WEB_PLAYER ${PROJECT_SOURCE_DIR}/build-web/player/readme-intro-player.html CACHE FILEPATH
  "The web player page to install for --pack (scripts/web.sh builds it)")
install(FILES ${INTRO_WINDOWS_PLAYER} ${INTRO_WEB_PLAYER} DESTINATION ${CMAKE_INSTALL_DATADIR}/readme-intro/players
  OPTIONAL)

set(CPACK_PACKAGE_NAME readme-intro)
set(CPACK_PACKAGE_VENDOR "readme-intro")
set(CPACK_PACKAGE_CONTACT "readme-intro developers <readme-intro@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shows a release's readme as an intro, with its picture and its music")
set(CPACK_PACKAGE_DESCRIPTION
  "A readme intro: the release's readme as three pages of amber text over its 640x480 picture, a small Mandelbrot zoom, and its Impulse Tracker module playing. Turn pages with Left and Right; F11 switches full screen. It also records itself to video.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY readme-intro)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts are found through fontconfig at run time, so no library names them:
# DejaVu Sans stands in for the pages' Verdana, Liberation Mono for the
# indicator's Courier New.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
include(CPack)

# `make install`: the program with its data files in <prefix>/lib/tonalix, a
# link to it in <prefix>/bin, the menu entry, the icons, the AppStream
# metainfo and the manual page. The marker file tells the installed program to keep the user's
# data in the user's own folders instead of beside itself.
include(GNUInstallDirs)
set(TONALIX_INSTALL_DIR lib/tonalix)

install(TARGETS tonalix RUNTIME DESTINATION ${TONALIX_INSTALL_DIR})
file(GLOB TONALIX_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
install(FILES ${TONALIX_DATA_FILES} DESTINATION ${TONALIX_INSTALL_DIR})
file(WRITE ${CMAKE_BINARY_DIR}/tonalix.installed
  "This copy of Tonalix is installed: it keeps the user's data file in\n"
  "$XDG_CONFIG_HOME/tonalix (or ~/.config/tonalix).\n")
install(FILES ${CMAKE_BINARY_DIR}/tonalix.installed DESTINATION ${TONALIX_INSTALL_DIR})

install(CODE "
  set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/tonalix\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${TONALIX_INSTALL_DIR}/tonalix \"\${link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/bin/tonalix\")
  message(STATUS \"Installing: \${link}\")
")

set(desktop ${CMAKE_SOURCE_DIR}/desktop)
install(FILES ${desktop}/tonalix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/io.github.tonalix.Tonalix.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/tonalix.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${desktop}/tonalix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tonalix.png)
endforeach()

# The manual page, compressed as Debian keeps manual pages (man reads both).
find_program(TONALIX_GZIP gzip REQUIRED)
set(TONALIX_MANPAGE_GZ ${CMAKE_BINARY_DIR}/man/tonalix.1.gz)
add_custom_command(OUTPUT ${TONALIX_MANPAGE_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${TONALIX_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/docs/tonalix.1 > ${TONALIX_MANPAGE_GZ}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/tonalix.1
  COMMENT "Compressing the manual page")
add_custom_target(manpage ALL DEPENDS ${TONALIX_MANPAGE_GZ})
install(FILES ${TONALIX_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

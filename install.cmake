# Installation and the Debian package: only the program, never a test executable.
#
#   <prefix>/lib/tessvane/     the executable with skin/, demo/ and fonts/ beside it, where it looks for them
#   <prefix>/bin/tessvane      a symbolic link to it: the kernel resolves /proc/self/exe through the
#                              link, so the program and its engine sub-processes find the real folder
#   <prefix>/share/applications/tessvane.desktop and the icon in share/icons/hicolor
#   <prefix>/share/metainfo/<id>.metainfo.xml, what software centres list, naming the desktop entry
#
# The engine sub-processes re-execute the installed file itself, so nothing else is installed.

include(GNUInstallDirs)

# What the desktop knows the program by: the launcher on PATH, the icon's theme name, and the class
# in every window's WM_CLASS. platform/win32 leaves that class to the toolkit, which takes the file
# name the program was started by, the launcher's; StartupWMClass repeats it so that docks group
# the windows under the entry.
set(TESSVANE_LAUNCHER tessvane)
set(TESSVANE_ICON_NAME tessvane)
set(TESSVANE_WM_CLASS ${TESSVANE_LAUNCHER})
set(TESSVANE_ICON_SIZES 16 22 24 32 48 64)
# A private folder of the program, the same on every architecture (not the multiarch library folder).
set(tessvane_folder lib/tessvane)

install(TARGETS tessvane RUNTIME DESTINATION ${tessvane_folder})
# The scripts that draw the artwork stay in the source tree.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/skin ${PROJECT_SOURCE_DIR}/demo DESTINATION ${tessvane_folder}
  PATTERN "*.sh" EXCLUDE)
# The engine's font configuration, read from beside the executable as skin/ is.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/cef/fonts DESTINATION ${tessvane_folder})
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${tessvane_folder}/tessvane \"\${bin}/${TESSVANE_LAUNCHER}\" SYMBOLIC)
")

configure_file(${PROJECT_SOURCE_DIR}/app/desktop/tessvane.desktop.in ${CMAKE_BINARY_DIR}/desktop/tessvane.desktop @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/tessvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# AppStream names the program by a reverse domain name of its maker's, and finds the desktop entry
# by its file name. The screenshots are those of docs/, published on the official site.
set(TESSVANE_APPSTREAM_ID example.varnholt.tessvane)
set(TESSVANE_DESKTOP_ID tessvane.desktop)
set(metainfo ${CMAKE_BINARY_DIR}/desktop/${TESSVANE_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/app/desktop/tessvane.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The window's icon (compiled into the executable) and the theme's icons come from one picture.
find_program(TESSVANE_CONVERT convert REQUIRED)
set(icon_source ${PROJECT_SOURCE_DIR}/config/res/icon-${TESSVANE_CONFIG}.png)
set(theme_icons)
foreach(size ${TESSVANE_ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}/${TESSVANE_ICON_NAME}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}x${size}
    COMMAND ${TESSVANE_CONVERT} ${icon_source} -resize ${size}x${size} -strip ${icon}
    DEPENDS ${icon_source}
    VERBATIM)
  list(APPEND theme_icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tessvane_theme_icons ALL DEPENDS ${theme_icons})
add_dependencies(tessvane tessvane_theme_icons)

# `scripts/package` builds only the program, so installing must not build everything else first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessvane)
set(CPACK_PACKAGE_VENDOR "The tessvane developers")
set(CPACK_PACKAGE_CONTACT "The tessvane developers <tessvane@varnholt.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop micro-client for the browser game Varnholt")
set(CPACK_PACKAGE_DESCRIPTION "Shows the Varnholt game portal in an embedded Chromium inside skinned windows of its own, and the game in a window of its own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries CPack finds: the faces fonts/fonts.conf resolves the portals' fonts to, Arial's
# metric-compatible Liberation Sans and a Chinese face.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-wqy-microhei")
include(CPack)

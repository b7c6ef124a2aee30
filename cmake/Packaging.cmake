# What `cmake --install` puts where, and the Debian package `cpack -G DEB` makes of it: the
# game, its package of assets beside it (the game looks for <prefix>/share/korvel/assets next
# to <prefix>/bin), its menu entry and its icon.
include(GNUInstallDirs)

install(TARGETS korvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvel/assets)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/linux/korvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/Icons/korvel.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "Korvel developers")
set(CPACK_PACKAGE_CONTACT "Korvel developers <korvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Racing game of shapes: race three rivals down a track of 23 terrains")
set(CPACK_PACKAGE_DESCRIPTION "Korvel is a single-player 3D racing game. Your racer and three computer racers\n\
run down a straight track of water, stairs, cliffs, bridges, snow, sand and more;\n\
tap the shape that suits the ground ahead, earn coins, buy speed and win skins.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/korvel")
# The shared libraries from the binary itself (SDL2, epoxy, Bullet, SQLite,
# FreeType, HarfBuzz, FriBidi, fontconfig, fmt, pugixml, stb), and what it finds at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# epoxy opens the GL library itself, so nothing links it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk, fontconfig, libgl1")
# The build keeps its debug information; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-extra, fonts-noto-ui-core")
include(CPack)

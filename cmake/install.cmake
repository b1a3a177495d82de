# Installation and the Debian package. The game goes to libexec behind the launcher bin/heftman
# (games/heftman in the package), which gives each player a folder of their own to run it in;
# the data goes read-only under share/heftman; the desktop entry, its icons, the AppStream metainfo and the man pages go where
# desktops and man look for them. Every path the launcher needs is relative to its own folder, so
# any prefix works and an installed tree may be moved. `cpack -G DEB` in the build folder (see
# scripts/package) makes heftman_VERSION_ARCH.deb of the same files, its dependencies computed
# from the binaries.

include(GNUInstallDirs)

set(HEFTMAN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/heftman)
set(HEFTMAN_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/heftman)
file(RELATIVE_PATH HEFTMAN_DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${HEFTMAN_DATA_DIR})
# The level tool finds the installed data by the same relative path (tools/level_format/game_data).
target_compile_definitions(heftman_level_format PRIVATE
                           HEFTMAN_DATA_FROM_BIN="${HEFTMAN_DATA_FROM_BIN}")
file(RELATIVE_PATH HEFTMAN_GAME_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${HEFTMAN_GAME_DIR}/heftman)
configure_file(${PROJECT_SOURCE_DIR}/dist/heftman.in ${PROJECT_BINARY_DIR}/dist/heftman @ONLY)

set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)
install(TARGETS heftman DESTINATION ${HEFTMAN_GAME_DIR})
# Debian's games policy puts a game's programs in /usr/games; an install to a prefix of one's own
# keeps them in bin/. The package takes the debian_programs component, which `cmake --install`
# leaves out, in place of the programs one. games/ lies as deep as bin/, so the launcher's paths
# hold in both.
install(TARGETS heftman-level DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/heftman DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT programs)
install(TARGETS heftman-level DESTINATION games COMPONENT debian_programs EXCLUDE_FROM_ALL)
install(PROGRAMS ${PROJECT_BINARY_DIR}/dist/heftman DESTINATION games COMPONENT debian_programs
        EXCLUDE_FROM_ALL)

file(GLOB HEFTMAN_LEVEL_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.map)
install(FILES ${PROJECT_SOURCE_DIR}/data/config.cfg ${PROJECT_SOURCE_DIR}/data/courier.dat
              ${HEFTMAN_LEVEL_FILES}
        DESTINATION ${HEFTMAN_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/textures DESTINATION ${HEFTMAN_DATA_DIR})

set(HEFTMAN_APP_ID org.heftman.Heftman)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${HEFTMAN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${HEFTMAN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/dist/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# Man pages go compressed, as Debian wants them; man reads them either way.
foreach(page heftman heftman-level)
  set(compressed ${PROJECT_BINARY_DIR}/dist/${page}.6.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/dist/${page}.6
                             ${compressed}
                     DEPENDS ${PROJECT_SOURCE_DIR}/dist/${page}.6 VERBATIM)
  list(APPEND HEFTMAN_MAN_PAGES ${compressed})
endforeach()
add_custom_target(heftman_man_pages ALL DEPENDS ${HEFTMAN_MAN_PAGES})
install(FILES ${HEFTMAN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Named in the package's control file, its changelog and its copyright file.
set(HEFTMAN_DEFAULT_MAINTAINER "Heftman developers <developers@heftman.org>")
set(HEFTMAN_MAINTAINER ${HEFTMAN_DEFAULT_MAINTAINER}
    CACHE STRING "Maintainer named in the Debian package")
# Build folders made before kept an address on localhost, which Debian's checker refuses.
if(HEFTMAN_MAINTAINER MATCHES "@localhost>?$")
  set(HEFTMAN_MAINTAINER ${HEFTMAN_DEFAULT_MAINTAINER}
      CACHE STRING "Maintainer named in the Debian package" FORCE)
endif()

# The copyright file (machine-readable, covering the code, the art and the font) and the
# changelog, compressed as Debian wants it.
configure_file(${PROJECT_SOURCE_DIR}/dist/copyright.in ${PROJECT_BINARY_DIR}/dist/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${PROJECT_BINARY_DIR}/dist/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/dist/changelog.gz
                   COMMAND gzip -9nf -k ${PROJECT_BINARY_DIR}/dist/changelog
                   DEPENDS ${PROJECT_BINARY_DIR}/dist/changelog VERBATIM)
add_custom_target(heftman_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/dist/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/dist/copyright ${PROJECT_BINARY_DIR}/dist/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heftman)
set(CPACK_PACKAGE_VENDOR Heftman)
set(CPACK_PACKAGE_CONTACT ${HEFTMAN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: lift crates and climb to the door")
# Lines of at most 80 characters, as Debian's extended descriptions want them.
set(CPACK_PACKAGE_DESCRIPTION
    "Heftman is a single-player puzzle game played with the keyboard. Each level is
a wall of stone cells seen from the front, with movable crates and a door
somewhere. The figure walks, climbs one step up, lifts and carries crates, and
falls whenever nothing holds it up. Reach the door and the next of the eleven
levels begins. Everything is drawn in 3D with OpenGL.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL game debian_programs)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Allegro shows its message boxes with xmessage; without it the game runs but says nothing.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS x11-utils)
include(CPack)

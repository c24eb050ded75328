# Installation into any prefix, and a Debian package of it.
include(GNUInstallDirs)

set(QUELLMARK_MAINTAINER "Quellmark maintainers <maintainers@users.noreply.c-seed-2042de6e.example>"
    CACHE STRING "Name and mail address of whoever answers for the Debian package")
set(QUELLMARK_HOMEPAGE "https://c-seed-2042de6e.example/quellmark"
    CACHE STRING "The game's web page; software centres show the screenshot.png published there")
# Software centres know the game by this name: it must never change.
set(QUELLMARK_APPSTREAM_ID example.c_seed_2042de6e.quellmark)
# Debian's policy puts the programs of section games in games/.
set(QUELLMARK_INSTALL_GAMESDIR games)
set(QUELLMARK_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quellmark)

set(QUELLMARK_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
add_executable(make_icon ${CMAKE_CURRENT_LIST_DIR}/../icon/make_icon.cpp)
target_link_libraries(make_icon PRIVATE ZLIB::ZLIB quarn_options)
add_custom_command(OUTPUT ${QUELLMARK_PACKAGING_DIR}/quellmark.png COMMAND make_icon 128 ${QUELLMARK_PACKAGING_DIR}/quellmark.png
    DEPENDS make_icon)

configure_file(${CMAKE_CURRENT_LIST_DIR}/quellmark.sh.in ${QUELLMARK_PACKAGING_DIR}/quellmark.sh @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quellmark.metainfo.xml.in ${QUELLMARK_PACKAGING_DIR}/quellmark.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quellmark.6.in ${QUELLMARK_PACKAGING_DIR}/quellmark.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${QUELLMARK_PACKAGING_DIR}/changelog @ONLY)
# Debian wants these compressed as hard as gzip can, without a time stamp,
# so that the same sources give the same package.
foreach(name quellmark.6 changelog)
    add_custom_command(OUTPUT ${QUELLMARK_PACKAGING_DIR}/${name}.gz COMMAND gzip -9nkf ${QUELLMARK_PACKAGING_DIR}/${name}
        DEPENDS ${QUELLMARK_PACKAGING_DIR}/${name})
endforeach()
add_custom_target(quellmark_package_files ALL
    DEPENDS ${QUELLMARK_PACKAGING_DIR}/quellmark.png ${QUELLMARK_PACKAGING_DIR}/quellmark.6.gz ${QUELLMARK_PACKAGING_DIR}/changelog.gz)

install(TARGETS quellmark RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quellmark)
install(PROGRAMS ${QUELLMARK_PACKAGING_DIR}/quellmark.sh DESTINATION ${QUELLMARK_INSTALL_GAMESDIR} RENAME quellmark)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quellmark)
# The menu entry starts the launcher by its installed path, which only the
# install knows (cmake --install --prefix): a prefix such as ~/.local puts it
# where PATH does not reach.
install(CODE "set(QUELLMARK_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${QUELLMARK_INSTALL_GAMESDIR}/quellmark\")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/quellmark.desktop.in ${QUELLMARK_PACKAGING_DIR}/quellmark.desktop @ONLY)")
install(FILES ${QUELLMARK_PACKAGING_DIR}/quellmark.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUELLMARK_PACKAGING_DIR}/quellmark.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    RENAME ${QUELLMARK_APPSTREAM_ID}.metainfo.xml)
install(FILES ${QUELLMARK_PACKAGING_DIR}/quellmark.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${QUELLMARK_PACKAGING_DIR}/quellmark.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${QUELLMARK_PACKAGING_DIR}/changelog.gz DESTINATION ${QUELLMARK_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VENDOR "Quellmark developers")
set(CPACK_PACKAGE_CONTACT "${QUELLMARK_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Country-management game: govern Quellmark through famine, plague and rebellion")
set(CPACK_PACKAGE_DESCRIPTION "\
You rule Quellmark, one country on a continent of thirteen. Set the livestock
and grain rations, divide your people between farmers, butchers, educators,
warriors and doctors, set how strict your justice is, and trade livestock,
grain and fine goods with your neighbours.

Each step of game time collects taxes, pays the army, feeds the people and
moves their morale, their opinion of you, crime and the chances of famine,
plague and rebellion. A daily newspaper tells you what your people are up to.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUELLMARK_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from the shlibs of the binary; the font is read by its
# path, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)

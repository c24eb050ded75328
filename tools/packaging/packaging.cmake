# Installation into any prefix, and a Debian package of it.
include(GNUInstallDirs)

add_executable(make_icon ${CMAKE_CURRENT_LIST_DIR}/../icon/make_icon.cpp)
target_link_libraries(make_icon PRIVATE ZLIB::ZLIB)
set(QUARN_ICON ${CMAKE_BINARY_DIR}/quellmark.png)
add_custom_command(OUTPUT ${QUARN_ICON} COMMAND make_icon 128 ${QUARN_ICON} DEPENDS make_icon)
add_custom_target(quellmark_icon ALL DEPENDS ${QUARN_ICON})

configure_file(${CMAKE_CURRENT_LIST_DIR}/quellmark.sh.in ${CMAKE_BINARY_DIR}/quellmark.sh @ONLY)

install(TARGETS quellmark RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quellmark)
install(PROGRAMS ${CMAKE_BINARY_DIR}/quellmark.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME quellmark)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quellmark)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quellmark.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUARN_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

set(CPACK_PACKAGE_NAME quellmark)
set(CPACK_PACKAGE_VENDOR "Quellmark developers")
set(CPACK_PACKAGE_CONTACT "Quellmark developers <quellmark@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Country-management game: govern Quellmark through famine, plague and rebellion")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Runtime libraries only: the -dev packages the build needs never reach a player.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl1.2debian, libglew2.2, libfreetype6, zlib1g, libgl1, libglu1-mesa, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

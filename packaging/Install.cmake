# The installed game: <prefix>/bin/<name>, its assets in <prefix>/share/<name>/assets (where
# the game looks for them beside its executable, engine/platform/services/asset_location.h), a desktop
# entry and the icons. `cpack -G DEB` in a build folder packs the same tree as a Debian package.
include(GNUInstallDirs)

install(TARGETS ${HR_GAME_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/${HR_GAME_NAME}/assets)

configure_file(${CMAKE_CURRENT_LIST_DIR}/horse-riding.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${HR_GAME_NAME}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${HR_GAME_NAME}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The same horseshoe icons as the web page's, drawn by its script.
set(HR_ICON_DIR ${PROJECT_BINARY_DIR}/packaging/icons)
set(HR_ICON_SIZES 192 512)
set(HR_ICON_FILES)
foreach(size ${HR_ICON_SIZES})
  list(APPEND HR_ICON_FILES ${HR_ICON_DIR}/icon-${size}.png)
endforeach()
add_custom_command(
  OUTPUT ${HR_ICON_FILES}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/make_icons.py ${HR_ICON_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/make_icons.py
  COMMENT "Drawing the desktop icons")
add_custom_target(hr_desktop_icons ALL DEPENDS ${HR_ICON_FILES})
foreach(size ${HR_ICON_SIZES})
  install(FILES ${HR_ICON_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${HR_GAME_NAME}.png)
endforeach()

set(CPACK_PACKAGE_NAME ${HR_GAME_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D horse-riding game: ride free or play ten timed levels")
set(CPACK_PACKAGE_CONTACT "Horse Riding developers <horse-riding@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries it links (GLFW, OpenAL, GLES, the C++ library), read off the binary, and
# EGL, which GLFW opens only at run time for the GLES context.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libegl1)
set(CPACK_STRIP_FILES ON)
include(CPack)

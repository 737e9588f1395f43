# Installing and packaging: the binary, its data, the desktop entry, icons and metainfo drawn by the
# game itself, and the licence texts of what ships. `cmake --build <dir> --target package` makes
# the Debian package in <dir>.
include(GNUInstallDirs)

set(FLAILFALL_APP_ID "org.flailfall.Flailfall")
set(FLAILFALL_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's own licence (metainfo)")
set(FLAILFALL_SCREENSHOT_URL "https://flailfall.org/screenshots" CACHE STRING
    "Web folder where build-dir/packaging/screenshots/*.png are published (metainfo)")
set(FLAILFALL_ICON_SIZES 64 128 256)
set(flailfall_data_dir ${CMAKE_INSTALL_DATADIR}/flailfall)
set(flailfall_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/flailfall)
set(flailfall_art ${CMAKE_BINARY_DIR}/packaging)

# A build tree's binary finds the data beside it, as an installed one finds share/flailfall.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets AND NOT IS_SYMLINK ${CMAKE_BINARY_DIR}/assets)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

add_executable(flailfall_render_icon tools/render_icon.cpp)
target_link_libraries(flailfall_render_icon PRIVATE flailfall_game)

# Icons and screenshots come out of the renderer at build time, headless; a sanitizer build must
# not fail on the graphics driver's leaks at exit.
set(flailfall_headless_env ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    ASAN_OPTIONS=detect_leaks=0 FLAILFALL_ASSETS=${CMAKE_SOURCE_DIR}/assets)
# The pictures show the data as well as the code: a changed arena or tuning file redraws them.
file(GLOB_RECURSE flailfall_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(flailfall_icons)
set(flailfall_icon_args)
foreach(size IN LISTS FLAILFALL_ICON_SIZES)
    list(APPEND flailfall_icons ${flailfall_art}/icons/${size}.png)
    list(APPEND flailfall_icon_args ${size}:${flailfall_art}/icons/${size}.png)
endforeach()
add_custom_command(OUTPUT ${flailfall_icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${flailfall_art}/icons
    COMMAND ${flailfall_headless_env} $<TARGET_FILE:flailfall_render_icon> ${flailfall_icon_args}
    DEPENDS flailfall_render_icon ${flailfall_asset_files}
    COMMENT "Drawing the application icons"
    VERBATIM)

# Each screenshot runs on a fresh data folder so that it never depends on an earlier run's saves.
set(flailfall_shots ${flailfall_art}/screenshots/title.png ${flailfall_art}/screenshots/duel.png)
set(flailfall_shot_data ${flailfall_art}/screenshot-data)
add_custom_command(OUTPUT ${flailfall_shots}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${flailfall_art}/screenshots
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${flailfall_shot_data}
    COMMAND ${flailfall_headless_env} $<TARGET_FILE:flailfall> --headless --data-dir ${flailfall_shot_data}
        --scene Menu --steps 30 --screenshot 30:${flailfall_art}/screenshots/title.png
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${flailfall_shot_data}
    COMMAND ${flailfall_headless_env} $<TARGET_FILE:flailfall> --headless --data-dir ${flailfall_shot_data}
        --scene "duel 1" --seed 7 --steps 400 --screenshot 400:${flailfall_art}/screenshots/duel.png
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${flailfall_shot_data}
    DEPENDS flailfall ${flailfall_asset_files}
    COMMENT "Taking the metainfo screenshots"
    VERBATIM)
add_custom_target(flailfall_art ALL DEPENDS ${flailfall_icons} ${flailfall_shots})

string(TIMESTAMP FLAILFALL_RELEASE_DATE "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH when set
configure_file(${CMAKE_SOURCE_DIR}/packaging/flailfall.metainfo.xml.in
               ${flailfall_art}/${FLAILFALL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS flailfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${flailfall_data_dir})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/flailfall.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${FLAILFALL_APP_ID}.desktop)
foreach(size IN LISTS FLAILFALL_ICON_SIZES)
    install(FILES ${flailfall_art}/icons/${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${FLAILFALL_APP_ID}.png)
endforeach()
install(FILES ${flailfall_art}/${FLAILFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${flailfall_doc_dir})
install(FILES ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt DESTINATION ${flailfall_doc_dir})
# Box2D is built into the binary, so its notice ships with it.
install(FILES ${CMAKE_SOURCE_DIR}/third_party/box2d/LICENSE DESTINATION ${flailfall_doc_dir} RENAME LICENSE-Box2D.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME flailfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Flailfall developers")
set(CPACK_PACKAGE_CONTACT "The Flailfall developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ragdoll stick-figure duels with physics weapons")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens OpenGL and EGL at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libegl1, libgl1-mesa-dri")
set(CPACK_PACKAGE_DESCRIPTION "Two ragdoll stick figures duel with physics weapons across a set of arenas.
You steer your fighter's hand with a joystick and the rest of the body flails
along through its joints; a round ends when a fighter touches spikes, water or
a pit, or runs out of health. Play against a friend on one keyboard or two
gamepads, or against a computer opponent.")
include(CPack)

if(FLAILFALL_TESTS)
    # Builds the package, unpacks it into a scratch root and runs the unpacked game from there.
    add_test(NAME packaging.debian_package
             COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/debian_package_test.sh
                     ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${FLAILFALL_APP_ID})
    set_tests_properties(packaging.debian_package PROPERTIES TIMEOUT 300
                         ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endif()

# page_probe: a small program that exercises the web host alone, for the browser tests. Its
# site (build/web/page-probe/) uses the same shell as the game's.
add_executable(page_probe ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(page_probe PRIVATE engine_platform engine_input engine_base)
hr_web_site(page_probe SITE ${PROJECT_BINARY_DIR}/page-probe ASSETS ${CMAKE_CURRENT_LIST_DIR}/assets
            TITLE "Page Probe")

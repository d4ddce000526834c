# The web build: turns an executable into a static site folder that any static server can host
# (index.html, the program's .js/.wasm, its asset package as a .data file, the manifest, the
# service worker, icons, the page's texts). Included from game/CMakeLists.txt when building
# with Emscripten.
#
#   hr_web_site(<target> SITE <folder> ASSETS <folder> [EXCLUDE <glob>...] [TITLE <name>])
#
# The assets are packaged under /assets (engine/core/files.h reads them there); EXCLUDE
# patterns match full paths. After each build the site's files are listed with their raw and
# compressed sizes against the budget (tools/web-size.sh), and a .br and a .gz copy is written
# beside each file that compresses (web/compress.mjs), for servers that send them to browsers
# that accept them.

set(HR_WEB_SHELL ${CMAKE_CURRENT_LIST_DIR})
find_program(HR_NODE node REQUIRED)
find_program(HR_WASM_OPT wasm-opt REQUIRED)
set(HR_NODE_MODULES /usr/share/nodejs)
if(NOT EXISTS ${HR_NODE_MODULES}/terser/package.json)
  message(FATAL_ERROR "the web build needs Debian's node-terser: tools/install-deps.sh --web")
endif()

# The icons are drawn once per build folder and copied into every site.
set(HR_WEB_ICON_DIR ${PROJECT_BINARY_DIR}/web-icons)
set(HR_WEB_ICONS icon-180.png icon-192.png icon-512.png icon-maskable-512.png)
list(TRANSFORM HR_WEB_ICONS PREPEND ${HR_WEB_ICON_DIR}/ OUTPUT_VARIABLE HR_WEB_ICON_FILES)
add_custom_command(
  OUTPUT ${HR_WEB_ICON_FILES}
  COMMAND python3 ${HR_WEB_SHELL}/make_icons.py ${HR_WEB_ICON_DIR}
  DEPENDS ${HR_WEB_SHELL}/make_icons.py
  COMMENT "Drawing the web app icons")
add_custom_target(hr_web_icons DEPENDS ${HR_WEB_ICON_FILES})

function(hr_web_site target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SITE;ASSETS;TITLE" "EXCLUDE")
  if(NOT arg_TITLE)
    set(arg_TITLE "Horse Riding")
  endif()
  set(site ${arg_SITE})

  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  # Emscripten's JavaScript optimizer needs Debian's acorn, found through NODE_PATH.
  set_property(TARGET ${target} PROPERTY RULE_LAUNCH_LINK
               "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  # The page's loading screen: these pictures of the game's are served beside the page, which
  # shows them as soon as they arrive and hands them to the game's file system before it
  # starts (web/page.js), so the asset package does not carry them a second time.
  set(splash_pictures bg_loading title loading_spinner)
  set(exclusions "")
  foreach(picture IN LISTS splash_pictures)
    list(APPEND exclusions "SHELL:--exclude-file \"*/sprites/${picture}.png\"")
  endforeach()
  foreach(pattern IN LISTS arg_EXCLUDE)
    list(APPEND exclusions "SHELL:--exclude-file \"${pattern}\"")
  endforeach()
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -lopenal
    -fwasm-exceptions
    $<$<CONFIG:MinSizeRel>:-Oz>
    $<$<CONFIG:MinSizeRel>:-flto>
    # The smaller allocator: the game allocates little after loading.
    -sMALLOC=emmalloc
    -sTEXTDECODER=2
    # No setjmp in our code, and GL errors are the driver's own (glGetError) only.
    -sSUPPORT_LONGJMP=0 -sGL_TRACK_ERRORS=0
    --closure 0
    ${exclusions}
    "SHELL:--preload-file ${arg_ASSETS}@/assets")
  # After linking: the JavaScript minified, and Binaryen run over the wasm until it stops
  # shrinking (Emscripten runs it once).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${HR_NODE_MODULES}
            ${HR_NODE} ${HR_WEB_SHELL}/minify.mjs ${site}/${target}.js
    COMMAND ${HR_WASM_OPT} --enable-exception-handling --enable-mutable-globals -Oz --converge
            ${site}/${target}.wasm -o ${site}/${target}.wasm
    VERBATIM)
  # A changed asset must give a new package.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${arg_ASSETS}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})

  # The shell: Emscripten's HTML minifier is missing, so the page is ours, filled in here.
  set(HR_PROGRAM ${target})
  set(HR_TITLE ${arg_TITLE})
  configure_file(${HR_WEB_SHELL}/index.html.in ${site}/index.html @ONLY)
  configure_file(${HR_WEB_SHELL}/manifest.webmanifest.in ${site}/manifest.webmanifest @ONLY)
  list(JOIN splash_pictures "', '" HR_SPLASH_PICTURES)
  set(HR_SPLASH_PICTURES "'${HR_SPLASH_PICTURES}'")
  configure_file(${HR_WEB_SHELL}/page.js ${site}/page.js @ONLY)
  configure_file(${HR_WEB_SHELL}/page.css ${site}/page.css COPYONLY)
  # The page's own texts in every language, from the game's list and strings tables.
  file(GLOB strings_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/strings/*.json)
  add_custom_command(
    OUTPUT ${site}/page-text.js
    COMMAND ${HR_NODE} ${HR_WEB_SHELL}/page_text.mjs ${PROJECT_SOURCE_DIR}/game/text/languages.h
            ${PROJECT_SOURCE_DIR}/assets/strings ${site}/page-text.js
    DEPENDS ${HR_WEB_SHELL}/page_text.mjs ${PROJECT_SOURCE_DIR}/game/text/languages.h
            ${strings_tables}
    COMMENT "Writing the page's texts of ${site}"
    VERBATIM)
  set(splash_files "")
  foreach(picture IN LISTS splash_pictures)
    configure_file(${PROJECT_SOURCE_DIR}/assets/sprites/${picture}.png ${site}/splash/${picture}.png
                   COPYONLY)
    list(APPEND splash_files ${site}/splash/${picture}.png)
  endforeach()

  set(site_icons ${HR_WEB_ICONS})
  list(TRANSFORM site_icons PREPEND ${site}/icons/)
  add_custom_command(
    OUTPUT ${site_icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/icons
    COMMAND ${CMAKE_COMMAND} -E copy ${HR_WEB_ICON_FILES} ${site}/icons/
    DEPENDS ${HR_WEB_ICON_FILES})

  # The service worker lists every file of the site and carries a hash of them all, so each
  # build replaces the cache of the one before.
  add_custom_command(
    OUTPUT ${site}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DPROGRAM=${target}
            -DTEMPLATE=${HR_WEB_SHELL}/sw.js.in -P ${HR_WEB_SHELL}/ServiceWorker.cmake
    COMMAND ${PROJECT_SOURCE_DIR}/tools/web-size.sh --warn ${site}
    COMMAND ${HR_NODE} ${HR_WEB_SHELL}/compress.mjs ${site}
    DEPENDS ${target} ${site_icons} ${HR_WEB_SHELL}/sw.js.in ${HR_WEB_SHELL}/ServiceWorker.cmake
            ${HR_WEB_SHELL}/compress.mjs
            ${site}/index.html ${site}/manifest.webmanifest ${site}/page.js ${site}/page.css
            ${site}/page-text.js
            ${splash_files}
    COMMENT "Writing the service worker of ${site}"
    VERBATIM)
  add_custom_target(${target}_site ALL DEPENDS ${site}/sw.js)
  add_dependencies(${target}_site hr_web_icons)
endfunction()

# Also left out, as the game never loads them: the pressed looks drawn for every button, which
# the locked level tiles, the sound toggle and the ad's close button do not use, and the hill
# model (the ground is the level's height field).
hr_web_site(horse-riding SITE ${PROJECT_BINARY_DIR}/site ASSETS ${PROJECT_SOURCE_DIR}/assets
            EXCLUDE "*/tools/*" "*/previews/*" "*.md" "*.blend" "*.xcf" "*.psd"
                    "*/sprites/locked_*_pressed.png" "*/sprites/[Ss]ound*_pressed.png"
                    "*/sprites/ad_close_pressed.png" "*/models/hill.glb")

# The browser tests drive a small program of their own through the same shell.
include(${PROJECT_SOURCE_DIR}/tests/web/page_probe/PageProbe.cmake)

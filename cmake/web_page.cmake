# The page, its prelude and the game's data beside the program: build/web/ is the whole site.
set(SALTWAKE_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/web/page)
target_link_options(saltwake PRIVATE
    -sENVIRONMENT=web,node
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_saltwake_snapshot,_saltwake_screen_center,_saltwake_active_scene,_saltwake_call,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -lidbfs.js -lnodefs.js
    --pre-js ${SALTWAKE_PAGE_DIR}/prelude.js
    --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
# The data package is made at link time: any changed asset or font relinks.
file(GLOB_RECURSE SALTWAKE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET saltwake APPEND PROPERTY LINK_DEPENDS ${SALTWAKE_PAGE_DIR}/prelude.js ${SALTWAKE_ASSET_FILES}
    ${SALTWAKE_FONT_FILES})
set_target_properties(saltwake PROPERTIES SUFFIX ".js")

# The site: hashed names for the program's files, the page that names them, precompressed copies.
find_program(SALTWAKE_NODE_FOR_SITE node REQUIRED)
set(SALTWAKE_SITE_STAMP ${CMAKE_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${SALTWAKE_SITE_STAMP}
    COMMAND ${SALTWAKE_NODE_FOR_SITE} ${CMAKE_SOURCE_DIR}/platform/web/make_site.cjs ${CMAKE_BINARY_DIR} ${SALTWAKE_PAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${SALTWAKE_SITE_STAMP}
    DEPENDS saltwake $<TARGET_FILE:saltwake> ${SALTWAKE_PAGE_DIR}/index.html ${SALTWAKE_PAGE_DIR}/service_worker.js
           ${CMAKE_SOURCE_DIR}/platform/web/make_site.cjs
    COMMENT "Making the site (hashed names, compressed copies)")
add_custom_target(saltwake_page ALL DEPENDS ${SALTWAKE_SITE_STAMP})

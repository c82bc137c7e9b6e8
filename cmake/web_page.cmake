# The page, its prelude and the game's data beside the program: build/web/ is the whole site.
set(SALTWAKE_PAGE_DIR ${CMAKE_SOURCE_DIR}/platform/web/page)
target_link_options(saltwake PRIVATE
    -sENVIRONMENT=web,node
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_saltwake_snapshot,_saltwake_screen_center,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString
    -lidbfs.js -lnodefs.js
    --pre-js ${SALTWAKE_PAGE_DIR}/prelude.js
    --preload-file ${CMAKE_BINARY_DIR}/assets@/assets)
# The data package is made at link time: any changed asset or font relinks.
file(GLOB_RECURSE SALTWAKE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET saltwake APPEND PROPERTY LINK_DEPENDS ${SALTWAKE_PAGE_DIR}/prelude.js ${SALTWAKE_ASSET_FILES}
    ${SALTWAKE_FONT_FILES})
set_target_properties(saltwake PROPERTIES SUFFIX ".js")

add_custom_target(saltwake_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SALTWAKE_PAGE_DIR}/index.html ${CMAKE_BINARY_DIR}/index.html
    DEPENDS ${SALTWAKE_PAGE_DIR}/index.html
    COMMENT "Copying the page")

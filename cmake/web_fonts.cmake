# The renderer bakes code points 32..255 only, so the web build ships just those glyphs of each
# font (about 16 kB instead of 0.7 MB each), without hinting or layout tables.
set(SALTWAKE_FONT_FILES "")
foreach(font ${SALTWAKE_FONT} ${SALTWAKE_FONT_BOLD})
    get_filename_component(name ${font} NAME)
    set(out ${CMAKE_BINARY_DIR}/font-subset/${name})
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font-subset
        COMMAND /usr/bin/python3 -m fontTools.subset ${font} --unicodes=U+0020-00FF --no-hinting
                --layout-features= --output-file=${out}
        DEPENDS ${font}
        COMMENT "Subsetting ${name}")
    list(APPEND SALTWAKE_FONT_FILES ${out})
endforeach()

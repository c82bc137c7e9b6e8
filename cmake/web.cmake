# The web build (emscripten): the host's header-only libraries and the browser's own GL, audio and
# threads stand in for the packages the native build finds. Host headers sit outside emscripten's
# sysroot, so each library's folder is staged alone (never the whole of /usr/include).

set(SALTWAKE_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${SALTWAKE_HOST_INCLUDE})
foreach(dir nlohmann stb)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "missing /usr/include/${dir}: run scripts/install-deps.sh")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${SALTWAKE_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SALTWAKE_HOST_INCLUDE})
set(STB_INCLUDE_DIR ${SALTWAKE_HOST_INCLUDE}/stb)

# Single-threaded: the browser's main thread runs everything.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Exceptions are caught at the frame (bad data never takes the game down).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Optimised across files at link time: about a third off the frame (small calls across modules
# inline), for a slower link.
add_compile_options(-flto)
add_link_options(-flto)
# Built for speed (the release build's -O3), not size. Measured: -Os takes the wasm from 2.6 to
# 1.6 MB (brotli 569 to 427 KB), but a settled DayMode frame's game work triples, the page's work
# a frame grows by about 40%, the start-up's longest task by about 20% and its blocking time
# doubles; -Os on the game's folders alone still slows the scene loads. The first download is
# within its goal at -O3.

# This compiler routes every call that may throw, inside code that can catch or clean up, through a
# JavaScript wrapper, which makes such calls several times dearer. Most files neither throw nor
# catch: they are built without exception support. A file with a try block (the frame's guard in
# engine/core/guard.cpp, the ads calls, the save reader...) keeps it, found here by reading the
# sources (read again whenever one changes). An exception from anywhere still reaches a guard; the
# frames it passes through on its way skip their clean-up. Every module is covered (a new one
# included), and the app and the program beside them.
function(saltwake_web_exceptions)
    get_property(modules GLOBAL PROPERTY SALTWAKE_MODULES)
    foreach(target ${modules} saltwake_app saltwake)
        target_compile_options(${target} PRIVATE -fno-exceptions)
        get_target_property(sources ${target} SOURCES)
        foreach(source ${sources})
            set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
            file(STRINGS ${source} guarded REGEX "(^|[^A-Za-z0-9_])(try[ \t]*{|catch[ \t]*\\()")
            if(guarded)
                set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS -fexceptions)
            endif()
        endforeach()
    endforeach()
endfunction()

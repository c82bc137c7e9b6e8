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

# This compiler routes every call that may throw, inside code that can catch or clean up, through a
# JavaScript wrapper, which makes such calls several times dearer. Only the places that catch keep
# exception support: the frame's guard (engine/core/guard.cpp), the scheduler, the save reader and
# the game-over screen's guards around ad calls. Everything else is built without it, and an
# exception from anywhere still reaches the guard (the frames on its way skip their clean-up).
function(saltwake_web_exceptions)
    foreach(target engine_core engine_physics engine_input engine_ui engine_anim engine_render saltwake_game engine_audio engine_services)
        target_compile_options(${target} PRIVATE -fno-exceptions)
    endforeach()
    set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/core/guard.cpp ${CMAKE_SOURCE_DIR}/engine/core/scheduler.cpp ${CMAKE_SOURCE_DIR}/game/save/save_json_reader.cpp
        ${CMAKE_SOURCE_DIR}/game/flow/game_over_ui.cpp
        PROPERTIES COMPILE_OPTIONS -fexceptions)
endfunction()

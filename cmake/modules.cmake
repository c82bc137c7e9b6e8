# Helpers that keep each module's CMake to one line: a folder of sources becomes a static library.

function(saltwake_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
        -Wno-missing-field-initializers
        # GCC 12 reports std::string concatenations as overlapping copies at -O2 (a compiler bug).
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    if(EMSCRIPTEN)
        # EM_ASM blocks name their arguments $0, $1...
        target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
    endif()
    if(SALTWAKE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# saltwake_module(NAME "DIR[;DIR...]" DEPS...): every *.cpp of the folders, public include root = repo.
function(saltwake_module name dirs)
    set(sources "")
    foreach(dir IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    # An empty module still has to link; the placeholder keeps the target a real library.
    add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    saltwake_warnings(${name})
endfunction()

# Helpers that keep each module's CMake to one line: a folder of sources becomes a static library.
#
# Floors: a module may include only its own headers and those of the modules it links (directly or
# through them). Each module exports its own folders' headers alone (a staged copy of links under
# build/include/NAME), so an include from a floor it does not stand on fails to compile. The same
# table (module, folders, folders it may include) is written to build/module_floors.txt, which the
# include test reads for every file, also those this build does not compile (the other platform).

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

# saltwake_floor(NAME "DIR[;DIR...]" DEPS...): records a module's row of the floor table without
# building it (saltwake_module calls it; a platform that this build leaves out still has its row).
function(saltwake_floor name dirs)
    set(reach ${dirs})
    foreach(dep IN LISTS ARGN)
        get_property(known GLOBAL PROPERTY SALTWAKE_FLOOR_REACH_${dep} SET)
        if(known)
            get_property(dep_reach GLOBAL PROPERTY SALTWAKE_FLOOR_REACH_${dep})
            list(APPEND reach ${dep_reach})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES reach)
    set_property(GLOBAL PROPERTY SALTWAKE_FLOOR_REACH_${name} ${reach})
    set_property(GLOBAL PROPERTY SALTWAKE_FLOOR_DIRS_${name} ${dirs})
    set_property(GLOBAL APPEND PROPERTY SALTWAKE_FLOORS ${name})
endfunction()

# saltwake_module(NAME "DIR[;DIR...]" DEPS...): every *.cpp of the folders; public headers = the
# folders' own *.h (each folder on its own, not its subfolders).
function(saltwake_module name dirs)
    saltwake_floor(${name} "${dirs}" ${ARGN})
    set(sources "")
    set(stage ${CMAKE_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${stage})
    foreach(dir IN LISTS dirs)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        file(MAKE_DIRECTORY ${stage}/${dir})
        foreach(header IN LISTS headers)
            get_filename_component(file ${header} NAME)
            file(CREATE_LINK ${header} ${stage}/${dir}/${file} SYMBOLIC)
        endforeach()
    endforeach()
    # An empty module still has to link; the placeholder keeps the target a real library.
    add_library(${name} STATIC ${sources} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    target_include_directories(${name} PUBLIC ${stage})
    target_link_libraries(${name} PUBLIC ${ARGN})
    saltwake_warnings(${name})
    set_property(GLOBAL APPEND PROPERTY SALTWAKE_MODULES ${name})
endfunction()

# Writes the floor table: one line per module, "NAME|DIR;DIR|DIR;DIR..." (its folders, then every
# folder it may include: its own and those of the floors below it).
function(saltwake_write_floors file)
    get_property(floors GLOBAL PROPERTY SALTWAKE_FLOORS)
    set(text "")
    foreach(name IN LISTS floors)
        get_property(dirs GLOBAL PROPERTY SALTWAKE_FLOOR_DIRS_${name})
        get_property(reach GLOBAL PROPERTY SALTWAKE_FLOOR_REACH_${name})
        string(APPEND text "${name}|${dirs}|${reach}\n")
    endforeach()
    file(GENERATE OUTPUT ${file} CONTENT "${text}")
endfunction()

# The game's layers: one static library per folder, whose consumers see only that folder's
# headers. Its include folder holds links to the headers of its own folder alone, so an
# include that runs the wrong way (a layer reaching one it does not link) finds no file.

# vamby_layer(<target> LINKS <libraries...>)
# Makes the library of the folder that calls it; it sees the headers of what it links.
function(vamby_layer target)
    cmake_parse_arguments(arg "" "" "LINKS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${target} STATIC)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})

    set(include_dir ${PROJECT_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${include_dir})
    file(MAKE_DIRECTORY ${include_dir}/${folder})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header IN LISTS headers)
        cmake_path(GET header FILENAME name)
        file(CREATE_LINK ${header} ${include_dir}/${folder}/${name} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${include_dir})
endfunction()

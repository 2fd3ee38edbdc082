# The game's layers: one static library per folder, whose consumers see only the headers that
# it exports. Its include folder holds links to those headers alone, so an include that runs
# the wrong way (a layer reaching one it does not link, or a header its layer keeps to itself)
# finds no file.

# vamby_layer(<target> [HEADERS <headers...>] [LINKS <libraries...>])
# Makes the library of the folder that calls it; it sees the headers of what it links. HEADERS
# names the headers of the folder that other layers may include; without it, all of them. The
# folder's own sources, and programs that name the layer in vamby_layer_internals(), see every
# header of the folder.
function(vamby_layer target)
    cmake_parse_arguments(arg "" "" "HEADERS;LINKS" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    add_library(${target} STATIC)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})

    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(arg_HEADERS)
        set(public)
        foreach(name IN LISTS arg_HEADERS)
            if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name})
                message(FATAL_ERROR "vamby_layer(${target}): no header ${name} in ${folder}")
            endif()
            list(APPEND public ${CMAKE_CURRENT_SOURCE_DIR}/${name})
        endforeach()
    else()
        set(public ${headers})
    endif()

    set(include_dir ${PROJECT_BINARY_DIR}/layers/${target})
    set(internal_dir ${PROJECT_BINARY_DIR}/layers/${target}.internal)
    file(REMOVE_RECURSE ${include_dir} ${internal_dir})
    file(MAKE_DIRECTORY ${include_dir}/${folder} ${internal_dir}/${folder})
    foreach(header IN LISTS public)
        cmake_path(GET header FILENAME name)
        file(CREATE_LINK ${header} ${include_dir}/${folder}/${name} SYMBOLIC)
    endforeach()
    foreach(header IN LISTS headers)
        cmake_path(GET header FILENAME name)
        if(NOT header IN_LIST public)
            file(CREATE_LINK ${header} ${internal_dir}/${folder}/${name} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${include_dir} PRIVATE ${internal_dir})
    set_target_properties(${target} PROPERTIES VAMBY_INTERNAL_INCLUDE ${internal_dir})
endfunction()

# vamby_layer_internals(<target> <layer>)
# A program built from the layer's folder sees the headers that the layer keeps to itself.
function(vamby_layer_internals target layer)
    get_target_property(internal_dir ${layer} VAMBY_INTERNAL_INCLUDE)
    target_include_directories(${target} PRIVATE ${internal_dir})
endfunction()

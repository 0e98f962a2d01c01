# tavo_layer(<folder> [WIDGETS] USES <layers and libraries>...)
#
# Makes src/<folder> the library <folder>. Its headers are included as "<folder>/file.h" through an
# include root that holds this folder alone, so a layer that is not named in USES, directly or through
# another layer, cannot be included. Without WIDGETS the same holds for Qt Widgets.
function(tavo_layer name)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES" ${ARGN})
    set(folder ${PROJECT_SOURCE_DIR}/src/${name})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} REUSE_FROM pch_widgets)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        # moc runs again only when a file it knows has changed, and would overlook a new header.
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    else()
        target_link_libraries(${name} PUBLIC Qt6::Gui)
        target_precompile_headers(${name} REUSE_FROM pch_core)
    endif()
endfunction()

# Compiles the files of <folder> that match the patterns into <target>, as ":/<folder's name>/...".
function(tavo_embed target folder)
    cmake_path(GET folder FILENAME prefix)
    list(TRANSFORM ARGN PREPEND ${folder}/ OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    qt_add_resources(${target} ${target}_${prefix} PREFIX /${prefix} BASE ${folder} FILES ${files})
endfunction()

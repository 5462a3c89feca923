# Include roots: each target reaches the project's headers by their path from the repository's
# top ("CmLib/ui/edits/CmSpockCustom.h"), and only the headers of itself and of what it links.
#
# A target's root is a folder of the build tree, include/<target>/, holding for each folder of
# the target's sources a folder of the same path from the top with a link to each of its
# headers. The root is PUBLIC (INTERFACE for a library without sources of its own, PRIVATE for
# a program): what links the target sees it, nothing else does. So a header of a folder above
# is out of reach and its include fails to compile. Links to single headers, not to folders:
# a folder holding the folder of another target (report and report/windows) shows none of it.

# orv_include_root(<target> [<folder>...])
# Gives the target its root for the folders of its sources and the folders named (a library
# without sources names its headers' folder; a test program names a folder of test helpers).
function(orv_include_root target)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported OR type STREQUAL "UTILITY")
        return()
    endif()
    get_target_property(sourceDir ${target} SOURCE_DIR)
    set(folders ${ARGN})
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND folders ${sourceDir})
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            if(source MATCHES "\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE file)
            cmake_path(GET file PARENT_PATH folder)
            list(APPEND folders ${folder})
        endforeach()
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${sourceDir} NORMALIZE)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${folder} NORMALIZE inTree)
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${folder} NORMALIZE inBuild)
        if(NOT inTree OR inBuild)
            continue()
        endif()
        file(RELATIVE_PATH fromTop ${PROJECT_SOURCE_DIR} ${folder})
        file(MAKE_DIRECTORY ${root}/${fromTop})
        # A header added later makes CMake run again, and so gets its link.
        file(GLOB headers CONFIGURE_DEPENDS LIST_DIRECTORIES false ${folder}/*.h)
        foreach(header IN LISTS headers)
            cmake_path(GET header FILENAME name)
            if(NOT IS_SYMLINK ${root}/${fromTop}/${name})
                file(CREATE_LINK ${header} ${root}/${fromTop}/${name} SYMBOLIC)
            endif()
        endforeach()
    endforeach()
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    elseif(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# Every target defined under a folder, its subfolders' included.
function(orv_targets_under folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subfolders)
        orv_targets_under(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Called once at the end of the top CMakeLists.txt: every target of the project gets its root.
function(orv_include_roots)
    orv_targets_under(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        orv_include_root(${target})
    endforeach()
endfunction()

# The layering the include folder does not hold by itself. Every target reaches the project's
# headers by their path from the repository's top; which of them it may include is checked by
# the test_layering program (tests/cmake), from a description of the targets written here:
# each target's source files from the top, the project's targets it links, and those it passes
# on to its users (PUBLIC and INTERFACE links). A header-only helper is an INTERFACE library
# that lists its headers.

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

# The project's own targets among the entries of a link list, as a JSON array; a private link
# of a static library ($<LINK_ONLY:...>), objects and system libraries are none.
function(orv_layering_links entries out)
    set(names)
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^\\$<" OR NOT TARGET ${entry})
            continue()
        endif()
        get_target_property(imported ${entry} IMPORTED)
        if(NOT imported)
            list(APPEND names "\"${entry}\"")
        endif()
    endforeach()
    list(JOIN names ", " joined)
    set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()

# Called once at the end of the top CMakeLists.txt.
function(orv_layering_targets)
    orv_targets_under(${PROJECT_SOURCE_DIR} targets)
    set(described)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(sourceDir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        if(NOT sources)
            set(sources)
        endif()
        set(files)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${sourceDir} NORMALIZE OUTPUT_VARIABLE file)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${file} NORMALIZE inTree)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${file} NORMALIZE inBuild)
            if(inTree AND NOT inBuild)
                file(RELATIVE_PATH fromTop ${PROJECT_SOURCE_DIR} ${file})
                list(APPEND files "\"${fromTop}\"")
            endif()
        endforeach()
        list(JOIN files ", " files)
        get_target_property(passes ${target} INTERFACE_LINK_LIBRARIES)
        if(type STREQUAL "INTERFACE_LIBRARY")
            set(links "${passes}")
        else()
            get_target_property(links ${target} LINK_LIBRARIES)
        endif()
        orv_layering_links("${links}" links)
        orv_layering_links("${passes}" passes)
        list(APPEND described
            "{\"name\": \"${target}\", \"sources\": [${files}], \"links\": ${links}, \"passes\": ${passes}}")
    endforeach()
    list(JOIN described ",\n  " described)
    file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/layering/targets.json"
        CONTENT "{\"targets\": [\n  ${described}\n]}\n")
endfunction()

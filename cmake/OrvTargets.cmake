# Small helpers so that each folder's CMakeLists.txt only lists its sources and links.

# Precompiled headers: the standard library and the Qt Core headers every target uses.
# They are compiled twice for the whole project, once position-independent for libraries and
# once for programs (GCC refuses a header compiled with the other setting), and every target
# reuses one of the two: a header per target would cost ~150 MB of disk and a compile each.
set(ORV_PCH_HEADERS
    <algorithm> <cstdint> <functional> <memory> <optional> <string> <utility> <vector>
    <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QVariant>
    <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>)
# Written only when their text changes: a rewritten stub would compile both headers again.
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/orv_pch/pch_lib.cpp" CONTENT "// the libraries' precompiled header\n")
file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/orv_pch/pch_main.cpp" CONTENT "int main() { return 0; }\n")
add_library(orv_pch_lib OBJECT "${CMAKE_BINARY_DIR}/orv_pch/pch_lib.cpp")
set_target_properties(orv_pch_lib PROPERTIES AUTOMOC OFF)
target_link_libraries(orv_pch_lib PRIVATE Qt6::Core)
target_precompile_headers(orv_pch_lib PRIVATE ${ORV_PCH_HEADERS})
add_executable(orv_pch_exe EXCLUDE_FROM_ALL "${CMAKE_BINARY_DIR}/orv_pch/pch_main.cpp")
set_target_properties(orv_pch_exe PROPERTIES AUTOMOC OFF)
target_link_libraries(orv_pch_exe PRIVATE Qt6::Core)
target_precompile_headers(orv_pch_exe PRIVATE ${ORV_PCH_HEADERS})

# The checksum ccache hashes in place of each precompiled header (CCACHE_PCH_EXTSUM), written
# whenever the header is compiled and before anything that uses it.
set(ORV_PCH_SUMS)
foreach(pch orv_pch_lib orv_pch_exe)
    set(gch "${CMAKE_BINARY_DIR}/CMakeFiles/${pch}.dir/cmake_pch.hxx.gch")
    add_custom_command(OUTPUT "${gch}.sum"
        COMMAND ${CMAKE_COMMAND} -DFILE=${gch} -P "${CMAKE_CURRENT_LIST_DIR}/OrvChecksum.cmake"
        DEPENDS "${gch}" "${CMAKE_CURRENT_LIST_DIR}/OrvChecksum.cmake"
        VERBATIM)
    list(APPEND ORV_PCH_SUMS "${gch}.sum")
endforeach()
add_custom_target(orv_pch_sums DEPENDS ${ORV_PCH_SUMS})

function(orv_precompile target)
    add_dependencies(${target} orv_pch_sums)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_precompile_headers(${target} REUSE_FROM orv_pch_exe)
    else()
        target_precompile_headers(${target} REUSE_FROM orv_pch_lib)
    endif()
endfunction()

# The source tree and the program folder as compile-time constants, for every piece of test
# code (test programs and their helper libraries): gtest_discover_tests cannot carry a list
# of environment variables.
add_library(orv_test_paths INTERFACE)
target_compile_definitions(orv_test_paths INTERFACE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")

# orv_add_test(<name> SOURCES ... LIBS ... [LABEL label])
# One GoogleTest program per library, discovered by ctest. Widget tests run offscreen. A
# label lets ctest -L pick the program's tests out (e2e: the office's round trip).
function(orv_add_test name)
    cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
    set(labels)
    if(T_LABEL)
        set(labels LABELS ${T_LABEL})
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_test_paths GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    orv_precompile(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES   # parameter values would put object bytes into test names
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${labels})
endfunction()

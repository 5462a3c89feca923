# Small helpers so that each folder's CMakeLists.txt only lists its sources and links.

# Precompiled headers: the standard library and the Qt modules a target uses.
function(orv_precompile target)
    get_target_property(type ${target} TYPE)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <cstdint> <functional> <memory> <optional> <string> <utility> <vector>
        <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QVariant>
        <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>)
endfunction()

# The source tree and the program folder as compile-time constants, for every piece of test
# code (test programs and their helper libraries): gtest_discover_tests cannot carry a list
# of environment variables.
add_library(orv_test_paths INTERFACE)
target_compile_definitions(orv_test_paths INTERFACE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")

# orv_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest program per library, discovered by ctest. Widget tests run offscreen.
function(orv_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_test_paths GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    orv_precompile(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES   # parameter values would put object bytes into test names
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

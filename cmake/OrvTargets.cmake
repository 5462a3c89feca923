# Small helpers so that each folder's CMakeLists.txt only lists its sources and links.

# Precompiled headers: the standard library and the Qt modules a target uses.
function(orv_precompile target)
    get_target_property(type ${target} TYPE)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <cstdint> <functional> <memory> <optional> <string> <utility> <vector>
        <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray> <QtCore/QVariant>
        <QtCore/QDateTime> <QtCore/QHash> <QtCore/QList> <QtCore/QObject>)
endfunction()

# orv_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest program per library, discovered by ctest. Widget tests run offscreen.
function(orv_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    orv_precompile(${name})
    # The test's source tree and the program folder reach the test as compile-time
    # constants: gtest_discover_tests cannot carry a list of environment variables.
    target_compile_definitions(${name} PRIVATE
        ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        ORV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES   # parameter values would put object bytes into test names
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

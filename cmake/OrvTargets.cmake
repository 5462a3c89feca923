# Small helpers so that each folder's CMakeLists.txt only lists its sources and links.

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
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_test_paths orv_test_watchdog GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES   # parameter values would put object bytes into test names
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${labels})
endfunction()

# Small helpers so that each folder's CMakeLists.txt only lists its sources and links.

# The source tree and the program folder as compile-time constants, for every piece of test
# code (test programs and their helper libraries): gtest_discover_tests cannot carry a list
# of environment variables.
add_library(orv_test_paths INTERFACE)
target_compile_definitions(orv_test_paths INTERFACE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORV_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")

# No test opens anything on the user's desktop: xdg-open, the one way our programs hand a file
# or an address to it, is first on every test program's PATH (DesktopGuard.cpp) as a guard that
# opens nothing and notes the caller; the fixture's last test fails on any note.
set(ORV_DESKTOP_GUARD "${CMAKE_BINARY_DIR}/tests/desktop-guard")
configure_file("${PROJECT_SOURCE_DIR}/tests/support/desktop-guard/xdg-open.in" "${ORV_DESKTOP_GUARD}/xdg-open" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The test programs' own lock folder, and so their own local database server
# (TestLockFolder.cpp); the run's last test waits for that server to end by itself.
set(ORV_TEST_LOCK_FOLDER "${CMAKE_BINARY_DIR}/tests/firebird-lock")
add_test(NAME LocalServer.EndsOnceTheTestsAreDone
         COMMAND "${PROJECT_SOURCE_DIR}/tests/support/local-server-ended.sh" "${ORV_TEST_LOCK_FOLDER}" 120)
set_tests_properties(LocalServer.EndsOnceTheTestsAreDone PROPERTIES FIXTURES_CLEANUP desktop_guard)
add_test(NAME DesktopGuard.Clear COMMAND "${CMAKE_COMMAND}" -E rm -f "${ORV_DESKTOP_GUARD}/opened.log")
add_test(NAME DesktopGuard.NoTestOpenedAnything
         COMMAND "${PROJECT_SOURCE_DIR}/tests/support/desktop-guard/check.sh" "${ORV_DESKTOP_GUARD}")
set_tests_properties(DesktopGuard.Clear PROPERTIES FIXTURES_SETUP desktop_guard)
set_tests_properties(DesktopGuard.NoTestOpenedAnything PROPERTIES FIXTURES_CLEANUP desktop_guard)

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
    target_link_libraries(${name} PRIVATE ${T_LIBS} orv_test_paths orv_test_watchdog orv_test_desktop_guard orv_test_lock_folder GTest::gtest GTest::gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES   # parameter values would put object bytes into test names
        PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            FIXTURES_REQUIRED desktop_guard
            ${labels})
endfunction()

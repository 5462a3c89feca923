# Settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)   # static libraries end up inside libOrvVoda.so too
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

option(ORV_BUILD_TESTS "Build the test programs" ON)

find_program(ORV_CCACHE ccache)
if(ORV_CCACHE)
    # Paths under the source tree are hashed relative to it, so two checkouts share one cache.
    # A miss compiles once, taking the headers from the compiler's dependency file, rather
    # than running the preprocessor first.
    set(ORV_CCACHE_LAUNCHER
        env CCACHE_SLOPPINESS=time_macros CCACHE_DEPEND=1
            CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
            ${ORV_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER   ${ORV_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ORV_CCACHE_LAUNCHER})
endif()

# Every program and library lands in one folder: the "program folder" the system expects
# (tools, the conduit library and the desktop program side by side).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network PrintSupport Xml Concurrent Svg)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

add_compile_definitions(
    QT_USE_QSTRINGBUILDER)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()

# The sanitizer run (scripts/test --sanitize) builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer; any finding ends the program, so the test fails.
option(ORV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(ORV_SANITIZE)
    # Line tables are all the reports' stack traces need; full debug information would make
    # the build folder twice as large.
    # GCC leaves a double converted to an integer it cannot hold (a date of no year, an amount
    # past 64 bits) out of "undefined": named, so the run sees it too.
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g1)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/OrvVersion.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OrvTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/OrvLayering.cmake)

# Every target includes the project's headers by their path from the repository's top; the
# layering test (cmake/OrvLayering.cmake) holds each to its own headers and those it links.
include_directories(${PROJECT_SOURCE_DIR})

if(ORV_BUILD_TESTS)
    enable_testing()
    find_package(GTest REQUIRED)
    include(GoogleTest)
endif()

# SPDX-License-Identifier: BSD-3-Clause
# GoogleTest for the test suite: Debian's installed libraries in a native build; in a cross build,
# Debian's GoogleTest sources (package googletest) compiled with the cross compiler.
if(CMAKE_CROSSCOMPILING)
    set(ZR_GOOGLETEST_SOURCES /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
    if(NOT EXISTS "${ZR_GOOGLETEST_SOURCES}/CMakeLists.txt")
        message(FATAL_ERROR "No GoogleTest sources in ${ZR_GOOGLETEST_SOURCES}: install googletest")
    endif()
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory("${ZR_GOOGLETEST_SOURCES}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()

# SPDX-License-Identifier: BSD-3-Clause
# Toolchain for Windows x86-64 with Debian's mingw-w64 cross compiler (posix thread model).
#
# Everything is linked statically against mingw's own runtime (libgcc, libstdc++, winpthread), so
# the programs and libraries need only Windows' system DLLs and, for ours, ModelicaExternalC.dll.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZR_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZR_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)

# uthash and fast_float are header-only and come from the build machine, but their folder
# /usr/include must not be on the cross compiler's search path (glibc's headers would shadow
# mingw's). Their headers are therefore offered from a folder of their own in the build tree, to
# every compilation.
get_property(zr_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT zr_in_try_compile AND EXISTS /usr/include/uthash.h)
    set(zr_header_folder "${CMAKE_BINARY_DIR}/native-headers")
    file(MAKE_DIRECTORY "${zr_header_folder}")
    file(CREATE_LINK /usr/include/uthash.h "${zr_header_folder}/uthash.h" SYMBOLIC)
    if(EXISTS /usr/include/fast_float)
        file(CREATE_LINK /usr/include/fast_float "${zr_header_folder}/fast_float" SYMBOLIC)
    endif()
    set(UTHASH_INCLUDE_DIR "${zr_header_folder}" CACHE PATH "Folder holding uthash.h")
    set(FAST_FLOAT_INCLUDE_DIR "${zr_header_folder}" CACHE PATH "Folder holding fast_float/")
    set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES "${zr_header_folder}")
    set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES "${zr_header_folder}")
endif()

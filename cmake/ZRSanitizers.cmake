# SPDX-License-Identifier: BSD-3-Clause
# Checking builds: sanitizers, valgrind and fuzzing, each chosen by a cache variable that a preset
# sets. Every report fails the run.

set(ZR_SANITIZE "" CACHE STRING
    "Sanitizers for every target, as for -fsanitize= (address,undefined or thread); empty for none")
option(ZR_VALGRIND "Run the tests under valgrind memcheck" OFF)
option(ZR_BUILD_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)

if(ZR_SANITIZE)
    add_compile_options(-fsanitize=${ZR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZR_SANITIZE})
endif()
if(ZR_BUILD_FUZZERS)
    # Coverage for the fuzzer in every object; the fuzz targets alone link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Preconditions written as checks (ZR_EXPECTS) are tested in the checking builds and compiled out
# of release builds.
if(ZR_SANITIZE OR ZR_BUILD_FUZZERS)
    add_compile_definitions(ZR_CHECKED_BUILD=1)
endif()

# The release shape of the libraries (what they export and need) is checked in plain builds only:
# sanitizers add run-time libraries of their own.
if(ZR_SANITIZE OR ZR_BUILD_FUZZERS)
    set(ZR_CHECK_LIBRARY_BOUNDARY OFF)
else()
    set(ZR_CHECK_LIBRARY_BOUNDARY ON)
endif()

# Whether the C library's allocator serves the tests (no sanitizer or valgrind replaced it).
if(ZR_SANITIZE OR ZR_VALGRIND)
    set(ZR_PLAIN_ALLOCATOR OFF)
else()
    set(ZR_PLAIN_ALLOCATOR ON)
endif()

# The command every test executable runs under: valgrind memcheck in valgrind builds, failing on any
# error or definite leak. It also replaces the test executables' own allocator.
set(ZR_VALGRIND_COMMAND valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite
    --show-leak-kinds=definite --soname-synonyms=somalloc=NONE --quiet)

# Runs a test executable's tests under the wrapper of this build, if any.
function(zr_test_wrapper target)
    if(ZR_VALGRIND)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${ZR_VALGRIND_COMMAND}")
    endif()
endfunction()

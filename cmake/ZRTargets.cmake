# Build helpers: the warning set, the runtime-free compile flags, and the shape of a library that
# a simulation environment loads.

# The strict warning set, applied to every target of ours.
function(zr_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wcast-qual
        -Wformat=2 -Wundef)
endfunction()

# Code that ends up inside a library loaded by a simulation environment: no C++ runtime support
# (no exceptions, RTTI or guarded statics), hidden symbols, position independent. Unwind tables stay
# so that a host that leaves an error by throwing can unwind through our frames.
function(zr_runtime_free target)
    zr_strict_warnings(${target})
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>
        -fasynchronous-unwind-tables)
endfunction()

# A shared library that exports exactly the symbols of its version script and needs nothing at run
# time but the C library (and the host functions, left undefined for the loading process).
# Linking with the C driver keeps libstdc++ out; -static-libgcc keeps libgcc_s out.
# On Windows the export list is the .def file beside the version script, mingw's runtime is linked
# in statically, and the ZR_ libraries import the host functions from ModelicaExternalC.dll, which
# is the standalone host's name there.
function(zr_shared_library target version_script)
    if(WIN32)
        string(REGEX REPLACE "\\.map$" ".def" module_definition "${version_script}")
        target_sources(${target} PRIVATE "${module_definition}")
        set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C PREFIX "")
        target_link_options(${target} PRIVATE -static)
        if(NOT target STREQUAL "ZR_ModelicaHost")
            target_link_libraries(${target} PRIVATE ZR_ModelicaHost)
        endif()
        return()
    endif()
    set_target_properties(${target} PROPERTIES
        LINKER_LANGUAGE C
        PREFIX "lib"
        LINK_DEPENDS "${version_script}")
    target_link_options(${target} PRIVATE
        -static-libgcc
        "-Wl,--version-script=${version_script}"
        -Wl,--as-needed)
endfunction()

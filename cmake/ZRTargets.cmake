# SPDX-License-Identifier: BSD-3-Clause
# Build helpers: the warning set, the runtime-free compile flags, the export lists, and the shape
# of a library that a simulation environment loads or links.

option(ZR_WARNINGS_AS_ERRORS "Make every warning of the strict set an error" OFF)

# The strict warning set, applied to every target of ours.
function(zr_strict_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wcast-qual
        -Wformat=2 -Wundef -Wconversion -Wsign-conversion -Wmissing-declarations
        $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
        $<$<BOOL:${ZR_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()

# Code that ends up inside a library loaded by a simulation environment: no C++ runtime support
# (no exceptions, RTTI or guarded statics), hidden symbols, position independent. Unwind tables stay
# so that a host that leaves an error by throwing can unwind through our frames. GCC's "unique"
# binding for the statics of inline functions could not be made local in the static archives, so
# they are plain weak symbols.
function(zr_runtime_free target)
    zr_strict_warnings(${target})
    set_target_properties(${target} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics>
        -fasynchronous-unwind-tables
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<PLATFORM_ID:Windows>>>:-fno-gnu-unique>)
endfunction()

# Reads an export list (one symbol a line, '#' starts a comment) into the variable named.
function(zr_read_export_list list_file out_var)
    file(STRINGS "${list_file}" lines)
    set(symbols "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(NOT line STREQUAL "")
            list(APPEND symbols "${line}")
        endif()
    endforeach()
    set(${out_var} "${symbols}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list_file}")
endfunction()

# Writes what the toolchains need from a target's export list into the build tree: the bare list
# (for objcopy and the boundary checks, also as the target's ZR_EXPORTS_FILE property), a version
# script and a module definition file. Sets <target>_VERSION_SCRIPT and <target>_MODULE_DEFINITION
# in the caller.
function(zr_export_files target list_file dll_name)
    zr_read_export_list("${list_file}" symbols)
    set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
    list(JOIN symbols "\n" plain)
    file(CONFIGURE OUTPUT "${base}.exports" CONTENT "${plain}\n" @ONLY)
    list(JOIN symbols ";\n    " map_symbols)
    file(CONFIGURE OUTPUT "${base}.map" CONTENT
        "{\n  global:\n    ${map_symbols};\n  local:\n    *;\n};\n" @ONLY)
    list(JOIN symbols "\n    " def_symbols)
    file(CONFIGURE OUTPUT "${base}.def" CONTENT
        "LIBRARY ${dll_name}\nEXPORTS\n    ${def_symbols}\n" @ONLY)
    set_property(TARGET ${target} PROPERTY ZR_EXPORTS_FILE "${base}.exports")
    set(${target}_VERSION_SCRIPT "${base}.map" PARENT_SCOPE)
    set(${target}_MODULE_DEFINITION "${base}.def" PARENT_SCOPE)
endfunction()

# A shared library that exports exactly the symbols of its export list and needs nothing at run
# time but the C library (and the host functions, left undefined for the loading process).
# Linking with the C driver keeps libstdc++ out; -static-libgcc keeps libgcc_s out.
# On Windows mingw's runtime is linked in statically, and the ZR_ libraries import the host
# functions from ModelicaExternalC.dll, which is the standalone host's name there.
function(zr_shared_library target export_list)
    if(WIN32)
        get_target_property(output_name ${target} OUTPUT_NAME)
        if(NOT output_name)
            set(output_name ${target})
        endif()
        zr_export_files(${target} "${export_list}" "${output_name}.dll")
        target_sources(${target} PRIVATE "${${target}_MODULE_DEFINITION}")
        set_target_properties(${target} PROPERTIES LINKER_LANGUAGE C PREFIX "")
        target_link_options(${target} PRIVATE -static)
        if(NOT target STREQUAL "ZR_ModelicaHost")
            target_link_libraries(${target} PRIVATE ZR_ModelicaHost)
        endif()
    else()
        zr_export_files(${target} "${export_list}" "${target}")
        set_target_properties(${target} PROPERTIES
            LINKER_LANGUAGE C
            PREFIX "lib"
            LINK_DEPENDS "${${target}_VERSION_SCRIPT}")
        target_link_options(${target} PRIVATE
            -static-libgcc
            "-Wl,--version-script=${${target}_VERSION_SCRIPT}"
            -Wl,--as-needed)
    endif()
endfunction()

# A static archive of one relocatable object holding the library and its own copy of the shared
# runtime, in which only the exported symbols stay global. Two such archives linked into one
# program therefore neither clash nor share a registry. The host functions stay undefined, for
# the program's own host. Section groups are dissolved before the other symbols are made local, so
# that the final link cannot fold one archive's inline functions into the other's.
function(zr_static_library target objects_target exports_file)
    set(object "${CMAKE_CURRENT_BINARY_DIR}/${target}.o")
    if(WIN32)
        set(group_option "")
    else()
        set(group_option -Wl,--force-group-allocation)
    endif()
    add_custom_command(OUTPUT "${object}"
        COMMAND "${CMAKE_C_COMPILER}" -r -nostdlib ${group_option} -o "${object}"
            "$<TARGET_OBJECTS:${objects_target}>"
            -Wl,--whole-archive "$<TARGET_FILE:zr_common>" -Wl,--no-whole-archive
        COMMAND "${CMAKE_OBJCOPY}" "--keep-global-symbols=${exports_file}" "${object}"
        DEPENDS ${objects_target} zr_common "$<TARGET_OBJECTS:${objects_target}>"
            "$<TARGET_FILE:zr_common>" "${exports_file}"
        COMMAND_EXPAND_LISTS
        COMMENT "Making ${target}.o with only the exported symbols global")
    add_library(${target}_static STATIC "${object}")
    set_source_files_properties("${object}" PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    set_target_properties(${target}_static PROPERTIES OUTPUT_NAME ${target} PREFIX "lib"
        LINKER_LANGUAGE C)
endfunction()

# The release's major version as the soname of a shared library that C programs link (lib<name>.so.0,
# its file lib<name>.so.0.1.0), so that a program built against one release refuses an incompatible
# one. Not on Windows, where a DLL has no soname.
function(zr_set_soname target)
    if(NOT WIN32)
        set_target_properties(${target} PROPERTIES
            VERSION "${PROJECT_VERSION}" SOVERSION "${PROJECT_VERSION_MAJOR}")
    endif()
endfunction()

# <name>_versioned: the shared library <name> once more, from the same objects, with a soname, in
# a folder of its own (versioned/): the one installed for C programs. The library <name> keeps its
# plain file name as its soname, the name Modelica tools link and load it by (-l<name> from the
# package's Resources/Library/<platform>): a versioned soname there would name a file that the
# package does not hold. No twin on Windows.
function(zr_versioned_twin name objects_target export_list)
    if(WIN32)
        return()
    endif()
    add_library(${name}_versioned SHARED)
    target_link_libraries(${name}_versioned PRIVATE ${objects_target})
    target_include_directories(${name}_versioned INTERFACE "${PROJECT_SOURCE_DIR}/include")
    zr_shared_library(${name}_versioned "${export_list}")
    set_target_properties(${name}_versioned PROPERTIES OUTPUT_NAME ${name}
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/versioned")
    zr_set_soname(${name}_versioned)
endfunction()

# One of the two libraries, from its sources and its export list:
#   <prefix>_objects   the objects, compiled once, runtime-free
#   <name>             the shared library, as the Modelica package ships it
#   <name>_versioned   the same with a soname, for C programs (not on Windows)
#   <name>_static      the static archive (lib<name>.a) for programs that link it in
#   <prefix>_internal  a static archive of the same objects for the tests, which reach the
#                      internals
#   <prefix>_inspection  the library's inspection header's functions (INSPECTION sources), built on
#                      the internal archive for the tool and the tests and never shipped: ordinary
#                      C++, since no simulation environment loads it
function(zr_add_library name)
    cmake_parse_arguments(ARG "" "PREFIX;EXPORTS" "SOURCES;INSPECTION" ${ARGN})
    add_library(${ARG_PREFIX}_objects OBJECT ${ARG_SOURCES})
    target_include_directories(${ARG_PREFIX}_objects
        PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/include")
    target_link_libraries(${ARG_PREFIX}_objects PUBLIC zr_common)
    zr_runtime_free(${ARG_PREFIX}_objects)

    add_library(${name} SHARED)
    target_link_libraries(${name} PRIVATE ${ARG_PREFIX}_objects)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/include")
    zr_shared_library(${name} "${ARG_EXPORTS}")
    get_target_property(exports_file ${name} ZR_EXPORTS_FILE)
    zr_static_library(${name} ${ARG_PREFIX}_objects "${exports_file}")

    zr_versioned_twin(${name} ${ARG_PREFIX}_objects "${ARG_EXPORTS}")

    add_library(${ARG_PREFIX}_internal STATIC)
    target_link_libraries(${ARG_PREFIX}_internal PUBLIC ${ARG_PREFIX}_objects)

    add_library(${ARG_PREFIX}_inspection STATIC ${ARG_INSPECTION})
    target_link_libraries(${ARG_PREFIX}_inspection PUBLIC ${ARG_PREFIX}_internal)
    zr_strict_warnings(${ARG_PREFIX}_inspection)
endfunction()

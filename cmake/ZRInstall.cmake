# SPDX-License-Identifier: BSD-3-Clause
# Installation: the two libraries (shared and static) with their headers, the standalone host, the tool, a CMake package
# (find_package(ZRFile) gives ZRFile::INIFile, ZRFile::CSVFile, ZRFile::ModelicaHost) and pkg-config
# files; on request also the Modelica package ZRFile with the libraries in its Resources folder.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

option(ZR_INSTALL_MODELICA_LAYOUT
    "Also install the Modelica package ZRFile, its libraries in Resources/Library/<platform>/ and headers in Resources/Include/"
    OFF)
set(ZR_MODELICA_INSTALL_DIR "ZRFile" CACHE STRING
    "Folder of the Modelica package ZRFile, relative to the installation prefix")

set(zr_library_targets ZR_INIFile ZR_CSVFile)
# C programs get the libraries with a soname (their _versioned twins) where there is one.
if(WIN32)
    set(zr_development_library_targets ${zr_library_targets})
else()
    set(zr_development_library_targets ZR_INIFile_versioned ZR_CSVFile_versioned)
endif()
set(zr_static_targets ZR_INIFile_static ZR_CSVFile_static)
set(zr_public_headers
    "${PROJECT_SOURCE_DIR}/include/ZR_INIFile.h"
    "${PROJECT_SOURCE_DIR}/include/ZR_CSVFile.h")
set(zr_host_header "${PROJECT_SOURCE_DIR}/host/ZR_ModelicaHost.h")
set(zr_package_dir "${CMAKE_INSTALL_LIBDIR}/cmake/ZRFile")

# Consumers see the headers of the installation, not those of the source tree.
foreach(target IN LISTS zr_library_targets zr_development_library_targets zr_static_targets)
    set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES
        "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>"
        "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
endforeach()
set_property(TARGET ZR_ModelicaHost PROPERTY INTERFACE_INCLUDE_DIRECTORIES
    "$<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/host>"
    "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
list(GET zr_development_library_targets 0 zr_ini_development)
list(GET zr_development_library_targets 1 zr_csv_development)
set_target_properties(${zr_ini_development} PROPERTIES EXPORT_NAME INIFile)
set_target_properties(${zr_csv_development} PROPERTIES EXPORT_NAME CSVFile)
set_target_properties(ZR_INIFile_static PROPERTIES EXPORT_NAME INIFileStatic)
set_target_properties(ZR_CSVFile_static PROPERTIES EXPORT_NAME CSVFileStatic)
set_target_properties(ZR_ModelicaHost PROPERTIES EXPORT_NAME ModelicaHost)

# Everything but the Modelica layout is the "development" component, which CPack packs.
install(TARGETS ${zr_development_library_targets} ${zr_static_targets} ZR_ModelicaHost
    EXPORT ZRFileTargets
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT development)
install(FILES ${zr_public_headers} "${zr_host_header}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
    COMPONENT development)
# The license, the changelog and the manual page as Debian places them (the package is named
# zrfile): the copyright file in Debian's machine-readable format holds the license's text.
set(zr_doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/zrfile")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" DESTINATION "${zr_doc_dir}"
    COMPONENT development)
if(NOT WIN32)
    # gzip -n: no name or time stamp inside, so the same sources make the same package.
    foreach(pair IN ITEMS "packaging/changelog;changelog.gz" "packaging/zrfile.1;zrfile.1.gz")
        list(GET pair 0 source)
        list(GET pair 1 packed)
        add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/packaging/${packed}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${PROJECT_BINARY_DIR}/packaging"
            COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/${source}" > "${PROJECT_BINARY_DIR}/packaging/${packed}"
            DEPENDS "${PROJECT_SOURCE_DIR}/${source}" VERBATIM)
    endforeach()
    add_custom_target(zr_packed_documents ALL DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
        "${PROJECT_BINARY_DIR}/packaging/zrfile.1.gz")
    install(FILES "${PROJECT_BINARY_DIR}/packaging/changelog.gz" DESTINATION "${zr_doc_dir}"
        COMPONENT development)
    install(FILES "${PROJECT_BINARY_DIR}/packaging/zrfile.1.gz"
        DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT development)
endif()

# The installed tool finds the libraries beside it, wherever the prefix is moved.
if(NOT WIN32)
    file(RELATIVE_PATH zr_bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
    set_target_properties(zrfile PROPERTIES INSTALL_RPATH "$ORIGIN/${zr_bin_to_lib}")
endif()
install(TARGETS zrfile RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT development)

# The CMake package.
install(EXPORT ZRFileTargets NAMESPACE ZRFile:: DESTINATION "${zr_package_dir}"
    COMPONENT development)
file(WRITE "${PROJECT_BINARY_DIR}/ZRFileConfig.cmake"
    "# ZRFile: imported targets ZRFile::INIFile, ZRFile::CSVFile and ZRFile::ModelicaHost, and the\n"
    "# static archives ZRFile::INIFileStatic and ZRFile::CSVFileStatic.\n"
    "include(\"\${CMAKE_CURRENT_LIST_DIR}/ZRFileTargets.cmake\")\n")
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/ZRFileConfigVersion.cmake"
    COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/ZRFileConfig.cmake"
    "${PROJECT_BINARY_DIR}/ZRFileConfigVersion.cmake"
    DESTINATION "${zr_package_dir}" COMPONENT development)

# pkg-config files, their prefix written when they are installed: the prefix of that installation
# (cmake --install --prefix, /usr in the .deb), so that pkg-config prints plain paths. Only an
# installation into / (the .tar.gz, unpacked anywhere; CPack gives it the prefix "") finds its prefix
# from the file's own place.
file(RELATIVE_PATH zr_pc_to_prefix "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" zr_pc_to_prefix "${zr_pc_to_prefix}")
function(zr_pkg_config_file name description target)
    set(pc "${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc")
    file(GENERATE OUTPUT "${pc}.in" CONTENT
"prefix=@ZR_PC_PREFIX@
libdir=\${prefix}/${CMAKE_INSTALL_LIBDIR}
includedir=\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}

Name: ${name}
Description: ${description}
Version: ${PROJECT_VERSION}
Cflags: -I\${includedir}
Libs: -L\${libdir} -l$<TARGET_FILE_BASE_NAME:${target}>
")
    install(CODE "
        if(CMAKE_INSTALL_PREFIX STREQUAL \"/\" OR CMAKE_INSTALL_PREFIX STREQUAL \"\")
            set(ZR_PC_PREFIX \"\\\${pcfiledir}/${zr_pc_to_prefix}\")
        else()
            set(ZR_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
        endif()
        configure_file(\"${pc}.in\" \"${pc}\" @ONLY)
        " COMPONENT development)
    install(FILES "${pc}" DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT development)
endfunction()
zr_pkg_config_file(zr-inifile "INI files for Modelica models (needs the Modelica host functions)"
    ${zr_ini_development})
zr_pkg_config_file(zr-csvfile "CSV tables for Modelica models (needs the Modelica host functions)"
    ${zr_csv_development})
zr_pkg_config_file(zr-modelica-host "The Modelica host functions for programs without a simulation environment"
    ZR_ModelicaHost)

# The Modelica package, laid out as a Modelica library: its classes and data, and in Resources/ the
# libraries for this platform and the headers that its Include annotations name. The folder holds
# the shared libraries for tools that load them and the static archives for tools that link them;
# on Windows without the DLLs' import libraries, so that -l finds the archives there.
# On Linux the archives are also in a folder named by the platform's FMI 3.0 name (x86_64-linux),
# alone: OpenModelica links from there before linux64 but loads the shared libraries from linux64
# to evaluate functions at translation, so a simulation or an FMU it builds holds its own copy of
# the libraries, bound to its own host functions, instead of naming a shared library that one
# process loads once for every FMU.
# Without ZR_INSTALL_MODELICA_LAYOUT the package is left out of a full installation but can still
# be installed alone (cmake --install BUILD --component modelica), as the FMU check does.
set(zr_modelica COMPONENT modelica)
if(NOT ZR_INSTALL_MODELICA_LAYOUT)
    list(APPEND zr_modelica EXCLUDE_FROM_ALL)
endif()
if(WIN32)
    set(zr_modelica_platform win)
elseif(APPLE)
    set(zr_modelica_platform darwin)
else()
    set(zr_modelica_platform linux)
endif()
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    string(APPEND zr_modelica_platform 64)
else()
    string(APPEND zr_modelica_platform 32)
endif()
set(zr_modelica_resources "${ZR_MODELICA_INSTALL_DIR}/Resources")
set(zr_modelica_libraries "${zr_modelica_resources}/Library/${zr_modelica_platform}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/modelica/ZRFile/"
    DESTINATION "${ZR_MODELICA_INSTALL_DIR}" ${zr_modelica})
install(TARGETS ${zr_library_targets}
    LIBRARY DESTINATION "${zr_modelica_libraries}" ${zr_modelica}
    RUNTIME DESTINATION "${zr_modelica_libraries}" ${zr_modelica})
install(TARGETS ${zr_static_targets}
    ARCHIVE DESTINATION "${zr_modelica_libraries}" ${zr_modelica})
if(NOT WIN32 AND NOT APPLE AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}-linux" zr_modelica_archive_platform)
    install(TARGETS ${zr_static_targets}
        ARCHIVE DESTINATION "${zr_modelica_resources}/Library/${zr_modelica_archive_platform}"
        ${zr_modelica})
endif()
install(FILES ${zr_public_headers} DESTINATION "${zr_modelica_resources}/Include" ${zr_modelica})
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${ZR_MODELICA_INSTALL_DIR}"
    ${zr_modelica})

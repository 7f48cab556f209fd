# SPDX-License-Identifier: BSD-3-Clause
# CPack: the Linux development package (.tar.gz and .deb) with the libraries, their headers, the
# standalone host, the tool, the CMake package and the pkg-config files: the "development"
# component of the installation, without the Modelica layout (the release archive holds that).
set(CPACK_PACKAGE_NAME "zrfile")
set(CPACK_PACKAGE_VENDOR "The ZRFile authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "TGZ;DEB")
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/ZRCPackOptions.cmake")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};development;/")
# The package's maintainer as Debian writes one: a name and an address (set ZR_PACKAGE_MAINTAINER
# to the distributor's own when building a package to hand out).
set(ZR_PACKAGE_MAINTAINER "ZRFile maintainers <zrfile@packages.invalid>" CACHE STRING
    "The .deb's Maintainer field: a name and an address in <>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "libdevel")
# The long description under the summary line (CPack puts the summary first and indents each
# line by one space), in lines that fit 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two C-callable shared libraries that a simulation environment
loads on behalf of Modelica models, so that parameters and measured tables can
live in ordinary text files: ZR_INIFile answers queries for reals, integers,
strings and Booleans by key and section; ZR_CSVFile reads delimited tables as
matrices of reals and interpolates time, 1-D and 2-D tables.
.
This package holds the libraries with a soname for C and C++ programs, their
headers, static archives, CMake and pkg-config files, the standalone host
ZR_ModelicaHost for programs without a simulation environment, and the
command-line tool zrfile. The Modelica package ZRFile comes in the release
archive ZRFile-<version>.zip.")
# Stripped programs and libraries: release builds carry no debug information, and the symbol
# tables go too.
set(CPACK_STRIP_FILES ON)
# The dependencies are what dpkg-shlibdeps (from dpkg-dev) finds the package's programs and
# libraries need, computed when the package is made: the C library, and for the tool the C++
# runtime. The tool finds the standalone host in the package through its run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The shlibs file tells packages built against the libraries to depend on this release or a later
# one. The dynamic linker's cache is renewed by dpkg's ldconfig trigger, which the package
# activates, instead of maintainer scripts that call ldconfig: CPack writes those, and its post-build
# script takes them out again.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${PROJECT_SOURCE_DIR}/packaging/triggers")
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/packaging/deb_without_ldconfig_scripts.cmake")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

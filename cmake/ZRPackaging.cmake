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
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The ZRFile authors")
set(CPACK_DEBIAN_PACKAGE_SECTION "libdevel")
# The dependencies are what dpkg-shlibdeps (from dpkg-dev) finds the package's programs and
# libraries need, computed when the package is made: the C library, and for the tool the C++
# runtime. The tool finds the standalone host in the package through its run path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)

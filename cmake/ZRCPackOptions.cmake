# SPDX-License-Identifier: BSD-3-Clause
# Read by CPack for each generator: the .deb installs into /usr, the .tar.gz unpacks to bin/,
# include/ and lib/ at its top. The .tar.gz is installed into / below its staging folder (DESTDIR),
# so that the installation knows it is one to be unpacked anywhere (its pkg-config files then find
# their prefix from their own place).
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
else()
    set(CPACK_PACKAGING_INSTALL_PREFIX "/")
    set(CPACK_INSTALL_PREFIX "/")
    set(CPACK_SET_DESTDIR ON)
endif()

# SPDX-License-Identifier: BSD-3-Clause
# Read by CPack for each generator: the .deb installs into /usr, the .tar.gz unpacks to bin/,
# include/ and lib/ at its top.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
else()
    set(CPACK_PACKAGING_INSTALL_PREFIX "/")
endif()

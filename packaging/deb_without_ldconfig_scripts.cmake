# SPDX-License-Identifier: BSD-3-Clause
# Run by CPack after it made its packages (CPACK_POST_BUILD_SCRIPTS): CPack gives a .deb that holds
# shared libraries in /usr/lib maintainer scripts that call ldconfig, where Debian uses dpkg's
# ldconfig trigger, which the package's triggers file activates. Each .deb is unpacked, its
# postinst and postrm removed, and packed again.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
    execute_process(COMMAND dpkg-deb --root-owner-group -b "${tree}" "${package}"
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()

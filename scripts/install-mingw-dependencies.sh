#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what the Windows cross build and its tests need, when missing: Debian's mingw-w64 cross
# compiler (posix thread model), GoogleTest's sources, and wine to run the tests. Elsewhere it
# says what to install.
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

# wine64 alone runs 64-bit programs, so no i386 architecture (and no wine32) is needed.
install_missing_packages \
    "the mingw-w64 cross compiler for x86_64 (posix threads), GoogleTest's sources in /usr/src/googletest, uthash, fast_float, and wine (64-bit)." \
    --no-install-recommends \
    cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
    googletest uthash-dev libfast-float-dev wine wine64

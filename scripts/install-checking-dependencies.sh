#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs what the checking builds need when it is missing: valgrind, and clang with its
# sanitizer and libFuzzer run-time libraries.
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

install_missing_packages "valgrind, and clang with its sanitizer and libFuzzer run-time libraries." \
    valgrind clang libclang-rt-dev

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the Debian packages the build and the tests need, when they are missing, and makes a
# locale with a decimal comma for the locale test. Elsewhere it says what to install.
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

test_locale=de_DE.UTF-8
install_missing_packages \
    "a C++17 compiler, CMake >= 3.25, uthash, fast_float, GoogleTest, pkg-config, Python 3 with funcparserlib (for the Modelica parser check), librsvg's rsvg-convert (to render the tool's plots in its test), and the $test_locale locale." \
    cmake make g++ uthash-dev libfast-float-dev libgtest-dev locales binutils pkg-config python3 \
    python3-funcparserlib librsvg2-bin

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    as_root_prefix
    echo "Generating the $test_locale locale"
    "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$test_locale UTF-8" /etc/locale.gen || echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
fi

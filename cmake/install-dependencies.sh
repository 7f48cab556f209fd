#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing, and makes a
# locale with a decimal comma for the locale test. Elsewhere it says what to install.
set -euo pipefail

packages=(cmake make g++ uthash-dev libfast-float-dev libgtest-dev locales binutils pkg-config python3)
test_locale=de_DE.UTF-8

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
has_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

if [ ${#missing[@]} -eq 0 ] && has_locale; then exit 0; fi

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install: a C++17 compiler, CMake >= 3.25, uthash, fast_float, GoogleTest, pkg-config, Python 3, and the $test_locale locale." >&2
    exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi
if ! has_locale; then
    echo "Generating the $test_locale locale"
    "${sudo[@]}" sed -i "s/^# *\($test_locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$test_locale UTF-8" /etc/locale.gen || echo "$test_locale UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo[@]}" locale-gen >/dev/null
fi

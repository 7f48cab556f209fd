#!/usr/bin/env bash
# Installs what the Windows cross build and its tests need, when missing: Debian's mingw-w64 cross
# compiler (posix thread model), GoogleTest's sources, and wine to run the tests. Elsewhere it
# says what to install.
set -euo pipefail

# wine64 alone runs 64-bit programs, so no i386 architecture (and no wine32) is needed.
packages=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    googletest uthash-dev wine wine64)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi

if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install: the mingw-w64 cross compiler for x86_64 (posix threads), GoogleTest's sources in /usr/src/googletest, uthash, and wine (64-bit)." >&2
    exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

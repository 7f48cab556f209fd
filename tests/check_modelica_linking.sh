#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Does what a Modelica tool does with an installed ZRFile package: compiles C code shaped like a
# generated model with the package's IncludeDirectory, links it statically with the -L and -l flags
# of its LibraryDirectory and Library annotations (the host library being a stand-in for the
# tool's ModelicaExternalC), and runs it with no library path set.
#   check_modelica_linking.sh PACKAGE_DIR linux64|x86_64-linux|win64
# x86_64-linux holds the archives alone, as a tool that looks there first finds them, so -l takes
# them as they are; win64 cross-compiles with mingw-w64 and runs under wine (in $WINEPREFIX when set).
set -euo pipefail
package=$(cd "$1" && pwd) platform=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expected="gain 1.75 exist 1 rows 3 columns 2 last 4 crossed 0 0 0 read 1.75 1.75 3 2 4"

case $platform in
linux64) cc=${CC:-cc} ar=ar run=() program=$work/generated_model prefer_static=(-Wl,-Bstatic) ;;
x86_64-linux) cc=${CC:-cc} ar=ar run=() program=$work/generated_model prefer_static=() ;;
win64) cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar run=(wine) program=$work/generated_model.exe
    prefer_static=() ;;  # without import libraries in the folder, -l finds the archives
*) echo "unknown platform $platform" >&2; exit 2 ;;
esac

# The flags, from the package's annotations: each distinct Library list in the order it appears.
package_text=$(cat "$package"/*.mo)
library_flags=()
while read -r libraries; do
    for library in $(printf '%s\n' "$libraries" | grep -o '"[^"]*"' | tr -d '"'); do
        library_flags+=("-l$library")
    done
done < <(printf '%s\n' "$package_text" | grep -o 'Library = {[^}]*}' | awk '!seen[$0]++')
include_dir=$(printf '%s\n' "$package_text" | grep -o 'IncludeDirectory = "modelica://ZRFile/[^"]*"' |
    sort -u | sed 's#.*modelica://ZRFile/\(.*\)"#\1#')
library_dir=$(printf '%s\n' "$package_text" | grep -o 'LibraryDirectory = "modelica://ZRFile/[^"]*"' |
    sort -u | sed 's#.*modelica://ZRFile/\(.*\)"#\1#')
[ "$(printf '%s\n' "$include_dir" | wc -l)" -eq 1 ] && [ "$(printf '%s\n' "$library_dir" | wc -l)" -eq 1 ] ||
    { echo "the package names more than one include or library folder" >&2; exit 1; }

# The tool's own host library.
mkdir "$work/host"
"$cc" -c -O2 -Wall -Werror -o "$work/host/standin_host.o" "$here/modelica_link/standin_host.c"
"$ar" rcs "$work/host/libModelicaExternalC.a" "$work/host/standin_host.o"

# A prototype of the tool's that differs from the header's in a type is an error of its own.
"$cc" -O2 -o "$program" "$here/modelica_link/generated_model.c" \
    -I"$package/$include_dir" -L"$package/$library_dir/$platform" -L"$work/host" \
    "${prefer_static[@]}" "${library_flags[@]}" -Wl,-Bdynamic
actual=$(cd "$work" && env -u LD_LIBRARY_PATH "${run[@]}" "$program" "$here/consumer/consumer.ini" \
    "$here/consumer/consumer.csv" | tr -d '\r')
if [ "$actual" != "$expected" ]; then
    echo "$platform: the linked model printed '$actual', expected '$expected'" >&2
    exit 1
fi
echo "$platform: a model linked with ${library_flags[*]} from $library_dir/$platform runs: $actual"

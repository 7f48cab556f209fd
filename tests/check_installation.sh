#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the project into a temporary prefix, with the Modelica layout, and builds and runs the
# consumer project of tests/consumer/ against it twice: through find_package and through pkg-config.
#   check_installation.sh [BUILD_DIR]   (default: a temporary folder)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=${1:-$work/build}
prefix=$work/prefix
consumer=$source_dir/tests/consumer
expected="gain 1.75 exist 1 rows 3 columns 2"
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR_BUILD_TESTS=OFF \
    -DZR_BUILD_BENCHMARKS=OFF -DZR_INSTALL_MODELICA_LAYOUT=ON >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
check() {  # check WHAT ACTUAL
    if [ "$2" = "$expected" ]; then
        echo "installation: $1: $2"
    else
        echo "installation: $1 printed '$2', expected '$expected'" >&2
        status=1
    fi
}

# find_package: the imported targets carry the include folder and the library paths.
cmake -S "$consumer" -B "$work/consumer-cmake" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer-cmake" >/dev/null
check "find_package(ZRFile)" \
    "$("$work/consumer-cmake/consumer" "$consumer/consumer.ini" "$consumer/consumer.csv")"

# pkg-config, found from an installation that was never configured for this prefix. The prefix is
# not a system folder, so the program finds the libraries as README says: from its run path, the
# libdir that pkg-config gives, or from LD_LIBRARY_PATH.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
modules=(zr-inifile zr-csvfile zr-modelica-host)
libdir=$(pkg-config --variable=libdir zr-inifile)
# shellcheck disable=SC2046
cc -o "$work/consumer-pkg-config" "$consumer/consumer.c" $(pkg-config --cflags --libs "${modules[@]}") \
    -Wl,-rpath,"$libdir"
check "pkg-config ${modules[*]}, run path from its libdir" \
    "$(env -u LD_LIBRARY_PATH "$work/consumer-pkg-config" "$consumer/consumer.ini" "$consumer/consumer.csv")"
# shellcheck disable=SC2046
cc -o "$work/consumer-pkg-config-plain" "$consumer/consumer.c" $(pkg-config --cflags --libs "${modules[@]}")
check "pkg-config ${modules[*]}, LD_LIBRARY_PATH" \
    "$(LD_LIBRARY_PATH=$libdir "$work/consumer-pkg-config-plain" "$consumer/consumer.ini" "$consumer/consumer.csv")"

# The installed tool finds its libraries beside it.
check "bin/zrfile" "gain $("$prefix/bin/zrfile" ini "$consumer/consumer.ini" controller gain --real) exist 1 rows 3 columns 2"

# The Modelica layout: the package and, where its annotations point, the libraries and headers.
for file in ZRFile/package.mo ZRFile/Resources/Include/ZR_INIFile.h \
    ZRFile/Resources/Include/ZR_CSVFile.h ZRFile/Resources/Library/linux64/libZR_INIFile.so \
    ZRFile/Resources/Library/linux64/libZR_CSVFile.so ZRFile/Resources/Library/linux64/libZR_INIFile.a \
    ZRFile/Resources/Library/linux64/libZR_CSVFile.a ZRFile/LICENSE; do
    if [ ! -f "$prefix/$file" ]; then
        echo "installation: $file is missing" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "installation: Modelica layout complete"

# A model linked as a Modelica tool links it, with both static archives in one program.
bash "$source_dir/tests/check_modelica_linking.sh" "$prefix/ZRFile" linux64 || status=1
exit $status

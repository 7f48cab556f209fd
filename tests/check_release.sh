#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks the release archives that scripts/make-release.sh wrote, from a fresh folder:
#   check_release.sh RELEASE_DIR
# Both archives hold the same tree; the tree holds the package, its data, headers and both
# platforms' libraries; the linux64 libraries load by dlopen and read the example files; the static
# archives link into a model as a tool links them (linux64, x86_64-linux, and win64 under wine);
# the win64 DLLs load under wine; no file names the source or build folders; and, with
# OpenModelica at hand, FMUs exported from the package run in one host (tests/fmi/check_fmus.py);
# and the .deb depends on the packages of the libraries its files need.
set -euo pipefail
release=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
here=$source_dir/tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
archive=$(ls "$release"/ZRFile-*.tar.gz)
name=$(basename "$archive" .tar.gz)
status=0
fail() { echo "release: $*" >&2; status=1; }

mkdir "$work/tgz" "$work/zip"
(cd "$work/tgz" && cmake -E tar xf "$archive")
(cd "$work/zip" && cmake -E tar xf "$release/$name.zip")
diff -r "$work/tgz" "$work/zip" >/dev/null || fail "the .zip and the .tar.gz differ"
root=$work/tgz/$name
package=$root/ZRFile

for file in LICENSE README.md ZRFile/package.mo ZRFile/package.order ZRFile/UsersGuide.mo \
    ZRFile/Examples.mo ZRFile/LICENSE ZRFile/Resources/Data/parameters.ini \
    ZRFile/Resources/Data/measurements.csv ZRFile/Resources/Include/ZR_INIFile.h \
    ZRFile/Resources/Include/ZR_CSVFile.h; do
    [ -f "$root/$file" ] || fail "$file is missing"
done
for library in ZR_INIFile ZR_CSVFile; do
    for file in linux64/lib$library.so linux64/lib$library.a x86_64-linux/lib$library.a \
        win64/$library.dll win64/lib$library.a; do
        [ -f "$package/Resources/Library/$file" ] || fail "Resources/Library/$file is missing"
    done
done
# An import library would make -l choose the DLL over the static archive, and so would a shared
# library beside the archives that a tool links from x86_64-linux; our host must not stand in for
# the tool's.
for file in win64/libZR_INIFile.dll.a win64/libZR_CSVFile.dll.a win64/ModelicaExternalC.dll \
    x86_64-linux/libZR_INIFile.so x86_64-linux/libZR_CSVFile.so; do
    [ ! -e "$package/Resources/Library/$file" ] || fail "Resources/Library/$file should not be there"
done

# Nothing names the folders it was made in: no run path, no debug information, no absolute path.
for folder in "$source_dir" "$release"; do
    if found=$(grep -rlF "$folder" "$root"); then
        fail "these files name $folder: $found"
    fi
done
for library in "$package"/Resources/Library/linux64/*.so; do
    if readelf -d "$library" | grep -qE '\((RPATH|RUNPATH)\)'; then fail "$library has a run path"; fi
done
python3 "$here/check_modelica_package.py" "$package" "$package/Resources/Include" >/dev/null ||
    fail "the package's external functions do not match its headers"

data=$package/Resources/Data
expected="gain 1.75 exist 1 rows 5 columns 3 last 25"

# linux64: loaded by dlopen from a program that provides the host functions.
cc -O2 -rdynamic -o "$work/load_libraries" "$here/modelica_link/load_libraries.c" \
    "$here/modelica_link/standin_host.c" -ldl
linux=$(cd "$work" && env -u LD_LIBRARY_PATH ./load_libraries \
    "$package/Resources/Library/linux64/libZR_INIFile.so" \
    "$package/Resources/Library/linux64/libZR_CSVFile.so" "$data/parameters.ini" "$data/measurements.csv")
[ "$linux" = "$expected" ] && echo "release: linux64 libraries load and read: $linux" ||
    fail "linux64 libraries read '$linux', expected '$expected'"

# win64: the DLLs loaded under wine by a program with a stand-in ModelicaExternalC.dll beside it.
mingw=x86_64-w64-mingw32-gcc-posix
mkdir "$work/win64"
"$mingw" -O2 -shared -o "$work/win64/ModelicaExternalC.dll" "$here/modelica_link/standin_host.c"
"$mingw" -O2 -o "$work/win64/load_libraries.exe" "$here/modelica_link/load_libraries.c"
windows=$(cd "$work/win64" && wine ./load_libraries.exe \
    "$package/Resources/Library/win64/ZR_INIFile.dll" "$package/Resources/Library/win64/ZR_CSVFile.dll" \
    "$data/parameters.ini" "$data/measurements.csv" | tr -d '\r')
[ "$windows" = "$expected" ] && echo "release: win64 DLLs load and read under wine: $windows" ||
    fail "win64 DLLs read '$windows', expected '$expected'"

# The static archives, linked as a tool links them.
bash "$here/check_modelica_linking.sh" "$package" linux64 || status=1
bash "$here/check_modelica_linking.sh" "$package" x86_64-linux || status=1
bash "$here/check_modelica_linking.sh" "$package" win64 || status=1

# FMUs that OpenModelica exports from the released package, run in one host; skipped without omc.
fmus=0
python3 "$here/fmi/check_fmus.py" --package "$package" || fmus=$?
case $fmus in
0) echo "release: the FMUs check out" ;;
77) echo "release: FMU check skipped (no OpenModelica)" ;;
*) fail "the FMUs do not check out" ;;
esac
# The table blocks in FMUs that carry their library's files.
fmus=0
python3 "$here/fmi/check_table_fmus.py" --package "$package" || fmus=$?
case $fmus in
0) echo "release: the table FMUs check out" ;;
77) echo "release: table FMU check skipped (no OpenModelica)" ;;
*) fail "the table FMUs do not check out" ;;
esac

# The development package depends on the package of every shared library that its programs and
# libraries need and do not bring themselves.
deb=$(ls "$release"/zrfile_*.deb)
dpkg-deb -x "$deb" "$work/deb"
depends=$(dpkg-deb -f "$deb" Depends)
multiarch=$(gcc -print-multiarch)
needed=$(find "$work/deb" -type f \( -name '*.so*' -o -perm -u+x \) -exec readelf -d {} \; 2>/dev/null |
    sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort -u)
for library in $needed; do
    [ -n "$(find "$work/deb" -name "$library")" ] && continue
    owner=$({ dpkg -S "*/$multiarch/$library" 2>/dev/null || true; } | head -n 1 | cut -d: -f1)
    case ", $depends," in
    *", $owner "* | *", $owner,"*) ;;
    *) fail "the .deb needs $library (package '$owner'), which its Depends ($depends) leaves out" ;;
    esac
done
echo "release: $(basename "$deb") depends on $depends"

[ $status -eq 0 ] && echo "release: $name checks out"
exit $status

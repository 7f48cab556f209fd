#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks the release archives that scripts/make-release.sh wrote, from a fresh folder:
#   check_release.sh RELEASE_DIR
# Both archives hold the same tree; the tree holds the package, its data, headers and both
# platforms' libraries; the linux64 libraries load by dlopen and read the example files; the static
# archives link into a model as a tool links them (linux64, x86_64-linux, and win64 under wine);
# the win64 DLLs load under wine; no file names the source or build folders; and, with
# OpenModelica at hand, FMUs exported from the package run in one host (tests/fmi/check_fmus.py);
# the .deb depends on the packages of the libraries its files need, lintian accepts it, its
# libraries carry the release's soname and export what the package's libraries export, and its
# pkg-config files give plain paths; the release states one version; and a C program written with
# the headers' names alone builds and runs against the .deb's files and, under wine, against the
# archive's win64-C folder.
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
    ZRFile/Resources/Include/ZR_CSVFile.h win64-C/include/ZR_INIFile.h win64-C/include/ZR_CSVFile.h \
    win64-C/include/ZR_ModelicaHost.h win64-C/bin/ZR_INIFile.dll win64-C/bin/ZR_CSVFile.dll \
    win64-C/bin/ModelicaExternalC.dll win64-C/lib/libZR_INIFile.dll.a \
    win64-C/lib/libZR_CSVFile.dll.a win64-C/lib/libModelicaExternalC.dll.a; do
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

# Every file that the package's documentation or the README points a user to is in the archive, or
# the pointer says where it is (the project's source tree).
path='[A-Za-z0-9_-][A-Za-z0-9_.-]*/[A-Za-z0-9_./-]+\.(py|sh|md|mo|csv|ini|h)'
pointers=$(cat "$package"/*.mo "$root/README.md" | tr '\n' ' ' |
    grep -oE "[^;]{0,100}(<code>|\`)$path(</code>|\`)[^;]{0,100}" || true)
while IFS= read -r pointer; do
    [ -n "$pointer" ] || continue
    case $pointer in *"source tree"*) continue ;; esac
    for file in $(printf '%s' "$pointer" | grep -oE "(<code>|\`)$path(</code>|\`)" | sed -E 's#^(<code>|`)##; s#(</code>|`)$##'); do
        [ -e "$root/$file" ] || [ -e "$package/$file" ] ||
            fail "the documentation points to $file, which the archive does not hold"
    done
done <<<"$pointers"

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

# One version: the archive's name, the .deb's, the headers' macros and the package's annotation.
version=${name#ZRFile-}
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is not $version"
python3 "$here/check_versions.py" "$version" "$package" "$package"/Resources/Include/*.h \
    "$work"/deb/usr/include/ZR_{INI,CSV}File.h "$root"/win64-C/include/ZR_{INI,CSV}File.h | sed 's/^/release: /' ||
    fail "the release states another version than $version"

# lintian: no error, and no warning but those of a package that holds the libraries, their
# development files and the tool together (Debian would split it into a package per soname,
# a -dev package and one for the tool): the .so links beside the libraries, and a package name
# that is none of the sonames.
source "$source_dir/scripts/debian-packages.sh"
install_missing_packages "lintian (to check the .deb)" lintian
justified='link-to-shared-library-in-wrong-package|package-name-doesnt-match-sonames'
lintian_output=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -v 'running with root privileges' || true)
unjustified=$(printf '%s
' "$lintian_output" | grep -E '^[EW]: ' | grep -vE "^W: [^ ]+ ($justified) " || true)
if [ -n "$unjustified" ]; then
    fail "lintian reports:"$'\n'"$unjustified"
else
    echo "release: lintian: no error; warnings only that the libraries, their development files" \
        "and the tool share one package ($(printf '%s\n' "$lintian_output" | grep -c '^W: ') lines)"
fi

# The libraries for C programs carry the soname of the release's major version, and export
# exactly what the package's libraries export, whose soname is their plain file name (a program
# that a Modelica tool links with -lZR_INIFile from the package's folder needs that file).
libdir=$work/deb/usr/lib/$multiarch
major=${version%%.*}
for library in ZR_INIFile ZR_CSVFile ZR_ModelicaHost; do
    soname=$(readelf -d "$libdir/lib$library.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = "lib$library.so.$major" ] || fail "the .deb's lib$library.so has the soname '$soname'"
    [ -e "$libdir/lib$library.so.$major" ] || fail "the .deb has no lib$library.so.$major"
done
for library in ZR_INIFile ZR_CSVFile; do
    soname=$(readelf -d "$package/Resources/Library/linux64/lib$library.so" |
        sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = "lib$library.so" ] ||
        fail "the package's linux64/lib$library.so has the soname '$soname', not its file's name"
    diff <(nm -D --defined-only "$libdir/lib$library.so" | awk '{print $3}' | sort) \
        <(nm -D --defined-only "$package/Resources/Library/linux64/lib$library.so" | awk '{print $3}' | sort) \
        >/dev/null || fail "the .deb's lib$library.so exports other symbols than the package's"
done

# pkg-config paths as an installation into /usr gives them: no ../ in them.
flags=$(PKG_CONFIG_SYSROOT_DIR="" PKG_CONFIG_LIBDIR="$libdir/pkgconfig" \
    pkg-config --cflags --libs --keep-system-cflags --keep-system-libs zr-inifile zr-csvfile zr-modelica-host)
case $flags in
*..* | *"$work"*) fail "the .deb's pkg-config files print '$flags'" ;;
*) echo "release: the .deb's pkg-config files print $flags" ;;
esac

# A C program written with the headers' names alone, strict C99, against the .deb's files (linked
# by soname) and against the archive's win64-C folder (under wine, the DLLs beside it).
cc -std=c99 -pedantic -Wall -Wextra -Werror -I"$work/deb/usr/include" -o "$work/header_names" \
    "$here/header_names.c" -L"$libdir" -lZR_INIFile -lZR_CSVFile -lZR_ModelicaHost
needed=$(readelf -d "$work/header_names" | sed -n 's/.*(NEEDED).*\[\(libZR_.*\)\]/\1/p' | sort | tr '\n' ' ')
[ "$needed" = "libZR_CSVFile.so.$major libZR_INIFile.so.$major libZR_ModelicaHost.so.$major " ] ||
    fail "a program linked against the .deb needs $needed"
mkdir "$work/names"
if linux=$(LD_LIBRARY_PATH=$libdir "$work/header_names" "$work/names"); then
    echo "release: .deb: $linux"
else
    fail "the program of the headers' names against the .deb: $linux"
fi
c=$root/win64-C
mkdir "$work/win64-C"
cp "$c"/bin/*.dll "$work/win64-C/"
"$mingw" -std=c99 -pedantic -Wall -Wextra -Werror -I"$c/include" -o "$work/win64-C/header_names.exe" \
    "$here/header_names.c" -L"$c/lib" -lZR_INIFile -lZR_CSVFile -lModelicaExternalC
if windows=$(cd "$work/win64-C" && wine ./header_names.exe . | tr -d '\r'); then
    echo "release: win64-C: $windows"
else
    fail "the program of the headers' names against win64-C under wine: $windows"
fi

[ $status -eq 0 ] && echo "release: $name checks out"
exit $status

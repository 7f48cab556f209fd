#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the release: the Linux build and the mingw-w64 cross build, laid out as ZRFile-<version>/
# (the Modelica package ZRFile with both platforms' shared and static libraries, the LICENSE and a
# short README, and in win64-C/ what a C program on Windows needs to use the DLLs without a
# simulation environment: the headers, the DLLs with the standalone host and their import
# libraries) and packed as ZRFile-<version>.zip and .tar.gz; beside them CPack's Linux development
# package (.tar.gz and .deb).
#   make-release.sh [OUTPUT_DIR]   (default: build/release)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$source_dir/build/release}
mkdir -p "$out"
out=$(cd "$out" && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

bash "$source_dir/scripts/install-dependencies.sh"
bash "$source_dir/scripts/install-mingw-dependencies.sh"
# CPack computes the .deb's dependencies with dpkg-shlibdeps.
source "$source_dir/scripts/debian-packages.sh"
install_missing_packages "dpkg-dev (its dpkg-shlibdeps gives the .deb's dependencies)" dpkg-dev

# Release builds carry no debug information, hence no paths of this machine.
options=(-DCMAKE_BUILD_TYPE=Release -DZR_BUILD_TESTS=OFF -DZR_BUILD_BENCHMARKS=OFF
    -DZR_INSTALL_MODELICA_LAYOUT=ON -DZR_WARNINGS_AS_ERRORS=ON)
# The Linux build installs into /usr for the .deb, with Debian's multiarch library folder.
cmake -S "$source_dir" -B "$out/linux" "${options[@]}" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$out/linux" -j "$jobs" >/dev/null
cmake -S "$source_dir" -B "$out/mingw" --toolchain "$source_dir/cmake/mingw-w64-x86_64.cmake" \
    "${options[@]}" >/dev/null
cmake --build "$out/mingw" -j "$jobs" >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$out/linux/CMakeCache.txt")
name=ZRFile-$version
rm -rf "$out/stage" "${out:?}/$name" "$out/$name.zip" "$out/$name.tar.gz"
cmake --install "$out/linux" --component modelica --prefix "$out/stage/linux" >/dev/null
cmake --install "$out/mingw" --component modelica --prefix "$out/stage/mingw" >/dev/null
cmake --install "$out/mingw" --component development --prefix "$out/stage/mingw-c" >/dev/null
mkdir "$out/$name"
cp -R "$out/stage/linux/ZRFile" "$out/$name/ZRFile"
cp -R "$out/stage/mingw/ZRFile/Resources/Library/win64" "$out/$name/ZRFile/Resources/Library/"
c=$out/$name/win64-C
mkdir -p "$c/include" "$c/bin" "$c/lib"
cp "$out"/stage/mingw-c/include/*.h "$c/include/"
cp "$out"/stage/mingw-c/bin/*.dll "$c/bin/"
cp "$out"/stage/mingw-c/lib/*.dll.a "$c/lib/"
cp "$source_dir/LICENSE" "$out/$name/LICENSE"
cp "$source_dir/modelica/README.md" "$out/$name/README.md"
(cd "$out" && cmake -E tar cf "$name.zip" --format=zip "$name" && cmake -E tar czf "$name.tar.gz" "$name")

(cd "$out/linux" && cpack -B "$out/cpack" >/dev/null)
cp "$out"/cpack/*.tar.gz "$out"/cpack/*.deb "$out/"
echo "Release in $out:"
(cd "$out" && ls -1 ./*.zip ./*.tar.gz ./*.deb | sed 's#^\./#  #')

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The whole test suite built against fast_float releases other than the system's, in a release
# build (tests, no benchmarks):
#   scripts/check-fast-float-releases.sh [DEPS_FOLDER [VERSION...]]
# DEPS_FOLDER (default ../shared/deps, beside the project) holds fast_float-VERSION/include; the
# headers are used where they lie, first on the include path. OpenModelica's checks are left out:
# they take minutes and check the package, which the default build's suite does. A version whose
# folder is missing is reported as SKIPPED. One build folder serves every release: configured anew
# for each, it recompiles only the sources that see fast_float's headers and relinks, so the second
# and later releases cost a fraction of the first. Prints the time of each; exits 1 when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
deps=${1:-../shared/deps}
[ $# -gt 0 ] && shift
versions=("$@")
[ ${#versions[@]} -gt 0 ] || versions=(6.1.6 8.0.2 8.2.9)
jobs=$(nproc 2>/dev/null || echo 2)
build=build/fast-float-releases
status=0
for version in "${versions[@]}"; do
    include="$deps/fast_float-$version/include"
    if [ ! -f "$include/fast_float/fast_float.h" ]; then
        echo "fast_float $version: SKIPPED (no $include/fast_float/fast_float.h)"
        continue
    fi
    include=$(cd "$include" && pwd)
    start=$SECONDS
    if ! cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZR_WARNINGS_AS_ERRORS=ON \
        -DZR_BUILD_BENCHMARKS=OFF -DZR_TEST_OPENMODELICA=OFF -DFAST_FLOAT_INCLUDE_DIR="$include" \
        >/dev/null; then
        echo "fast_float $version: FAILED to configure"
        status=1
        continue
    fi
    # The number readers must be compiled against these headers, not the system's.
    if ! grep -q -- "-isystem $include" "$build/compile_commands.json"; then
        echo "fast_float $version: FAILED: $include is not on the include path"
        status=1
        continue
    fi
    if ! cmake --build "$build" -j "$jobs" >"$build/build.log" 2>&1; then
        tail -n 40 "$build/build.log"
        echo "fast_float $version: FAILED to build (log in $build/build.log)"
        status=1
        continue
    fi
    built=$((SECONDS - start))
    # Each test that did not run is named after CTest's summary, with its reason.
    rm -f "$build/ctest-junit.xml"
    if ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error \
        --output-junit ctest-junit.xml </dev/null; then
        python3 tests/skipped_tests.py "$build/ctest-junit.xml"
        echo "fast_float $version: passed (build ${built} s, build and tests $((SECONDS - start)) s)"
    else
        python3 tests/skipped_tests.py "$build/ctest-junit.xml"
        echo "fast_float $version: FAILED its tests"
        status=1
    fi
done
exit $status

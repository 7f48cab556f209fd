#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Builds the libFuzzer targets and runs each for a bounded time: fuzz/run.sh [BUILD_FOLDER] [SECONDS]
# Inputs start from fuzz/corpus/<target> and the test fixtures; new ones go to a scratch folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
for target in ini_fuzzer csv_fuzzer table_fuzzer; do
    scratch=$(mktemp -d)
    echo "fuzzing with $target for $seconds s"
    set +e
    "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -detect_leaks=1 \
        "$scratch" "fuzz/corpus/$target" tests/fixtures >"$scratch.log" 2>&1
    status=$?
    set -e
    grep -E '^(stat::|Done|INFO: Seed|INFO: seed corpus|#[0-9]+.*DONE|==[0-9]+==ERROR|SUMMARY)' "$scratch.log" || true
    [ "$status" -eq 0 ] || tail -n 60 "$scratch.log"
    rm -f "$scratch.log"
    rm -rf "$scratch"
    if [ "$status" -ne 0 ]; then
        echo "$target failed (status $status); the input that failed is in the working folder (crash-*, leak-*)"
        exit "$status"
    fi
done

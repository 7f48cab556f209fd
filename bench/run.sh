#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs every benchmark of a build folder and prints its figures: bench/run.sh [BUILD_FOLDER]
set -euo pipefail
build=${1:-build/default}
for benchmark in ini_bench csv_bench table_bench; do
    if [ -x "$build/bench/$benchmark" ]; then
        "$build/bench/$benchmark"
        echo
    fi
done

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks that every C and C++ source git tracks is laid out as .clang-format says; prints the
# files that are not and exits 1. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-packages.sh
install_missing_packages "clang-format." clang-format
git ls-files -- '*.cpp' '*.h' '*.c' ':!fuzz/corpus' | xargs clang-format --dry-run -Werror
echo "every source file is formatted"

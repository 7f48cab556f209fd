#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks a library's static archive: its only global definitions are the exported functions, and
# what it leaves undefined asks for no C++ runtime (operator new, exception support, unwinding).
#   check_archive_boundary.sh NM ARCHIVE EXPORTS_FILE
set -euo pipefail
nm=$1 archive=$2 expected_exports=$3

defined=$("$nm" -g --defined-only "$archive" | awk 'NF == 3 {print $3}' | sort)
cxx_runtime=$("$nm" -g --undefined-only "$archive" | awk '{print $NF}' |
    grep -E '^(_Zn|_Zd|_ZSt|_ZTV|_ZTI|__cxa_|__gxx_personality|_Unwind_)' || true)
status=0
if ! diff <(sort "$expected_exports") <(printf '%s\n' "$defined") >/dev/null; then
    echo "$archive defines other global symbols than $expected_exports lists (< expected, > actual):"
    diff <(sort "$expected_exports") <(printf '%s\n' "$defined") || true
    status=1
fi
if [ -n "$cxx_runtime" ]; then
    echo "$archive needs the C++ runtime:"
    printf '  %s\n' $cxx_runtime
    status=1
fi
[ $status -eq 0 ] && echo "$archive: only the exported functions are global, no C++ runtime needed"
exit $status

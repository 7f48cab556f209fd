#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks what a shared library exports and needs at run time against expected lists:
#   check_library_boundary.sh LIBRARY EXPORTS_FILE NEEDED_FILE
# EXPORTS_FILE lists the defined dynamic symbols, NEEDED_FILE the DT_NEEDED entries, one a line.
set -euo pipefail
library=$1 expected_exports=$2 expected_needed=$3

exports=$(nm -D --defined-only "$library" | awk '{print $3}' | sed 's/@.*//' | sort)
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
status=0
if ! diff <(sort "$expected_exports") <(printf '%s\n' "$exports") >/dev/null; then
    echo "$library exports differ from $expected_exports (< expected, > actual):"
    diff <(sort "$expected_exports") <(printf '%s\n' "$exports") || true
    status=1
fi
if ! diff <(sort "$expected_needed") <(printf '%s\n' "$needed") >/dev/null; then
    echo "$library needs other libraries than $expected_needed lists (< expected, > actual):"
    diff <(sort "$expected_needed") <(printf '%s\n' "$needed") || true
    status=1
fi
# The host functions must stay undefined, to be bound to the loading environment's.
if readelf -d "$library" | grep -q 'ZR_ModelicaHost'; then
    echo "$library depends on the standalone host"
    status=1
fi
[ $status -eq 0 ] && echo "$library: exports and run-time needs as expected"
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks what a shared library exports and needs at run time against expected lists:
#   check_library_boundary.sh LIBRARY EXPORTS_FILE NEEDED_FILE IMPORTS_FILE
# EXPORTS_FILE lists the defined dynamic symbols, NEEDED_FILE the DT_NEEDED entries, one a line.
# IMPORTS_FILE is the Windows check's list: its "ModelicaExternalC.dll FUNCTION" lines are the host
# functions of the library's contract, which must be exactly the symbols it leaves undefined for
# the loading environment (those that no versioned library such as the C library defines), so that
# a host providing the contract's functions and no others links it.
set -euo pipefail
library=$1 expected_exports=$2 expected_needed=$3 expected_imports=$4

exports=$(nm -D --defined-only "$library" | awk '{print $3}' | sed 's/@.*//' | sort)
needed=$(readelf -d "$library" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort)
host_functions=$(nm -D --undefined-only "$library" | awk '$1 == "U" && $2 !~ /@/ {print $2}' | sort)
contract=$(awk '$1 == "ModelicaExternalC.dll" && NF == 2 {print $2}' "$expected_imports" | sort)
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
if [ "$contract" != "$host_functions" ]; then
    echo "$library takes other host functions than $expected_imports lists (< expected, > actual):"
    diff <(printf '%s\n' "$contract") <(printf '%s\n' "$host_functions") || true
    status=1
fi
# The host functions must stay undefined, to be bound to the loading environment's.
if readelf -d "$library" | grep -q 'ZR_ModelicaHost'; then
    echo "$library depends on the standalone host"
    status=1
fi
if [ $status -eq 0 ]; then
    echo "$library: exports and run-time needs as expected; host functions:" $host_functions
fi
exit $status

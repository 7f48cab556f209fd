#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks what a Windows DLL exports and imports against expected lists:
#   check_dll_boundary.sh OBJDUMP DLL EXPORTS_FILE IMPORTS_FILE
# EXPORTS_FILE lists the exported names, one a line. IMPORTS_FILE lists the imported DLLs, one a
# line, and for ModelicaExternalC.dll also each host function taken from it ("DLL FUNCTION"), so a
# new run-time DLL (mingw's libstdc++, libgcc or winpthread) or a new host call fails the check.
set -euo pipefail
objdump=$1 dll=$2 expected_exports=$3 expected_imports=$4

headers=$("$objdump" -p "$dll")
exports=$(printf '%s\n' "$headers" |
    sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] \(.*\)$/\1/p' | sort)
imports=$(printf '%s\n' "$headers" | awk '
    /^\tDLL Name: / { dll = $3; print dll; next }
    /^$/ { dll = "" }
    dll == "ModelicaExternalC.dll" && /^\t[0-9a-f]+\t/ { print dll, $NF }' | sort)

status=0
compare() {
    local what=$1 expected=$2 actual=$3
    if ! diff <(sort "$expected") <(printf '%s\n' "$actual") >/dev/null; then
        echo "$dll $what differ from $expected (< expected, > actual):"
        diff <(sort "$expected") <(printf '%s\n' "$actual") || true
        status=1
    fi
}
compare exports "$expected_exports" "$exports"
compare imports "$expected_imports" "$imports"
if [ $status -eq 0 ]; then
    echo "$dll: exports and imports as expected:"
    printf '  %s\n' $(printf '%s\n' "$imports" | awk '{print $1}' | uniq)
fi
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Checks that the functions of an inspection archive (the tool's and the tests' view of a library)
# are in none of the shipped files of that library, not even as local symbols:
#   check_helpers_not_shipped.sh NM INSPECTION_ARCHIVE SHIPPED_FILE...
set -euo pipefail
nm=$1 archive=$2
shift 2

helpers=$("$nm" -g --defined-only "$archive" | awk 'NF == 3 && $2 == "T" {print $3}' | sort -u)
if [ -z "$helpers" ]; then
    echo "$archive defines no function: nothing would be checked"
    exit 1
fi
status=0
for shipped in "$@"; do
    symbols=$("$nm" "$shipped" | awk '{print $NF}' | sort -u)
    found=$(comm -12 <(printf '%s\n' "$helpers") <(printf '%s\n' "$symbols"))
    if [ -n "$found" ]; then
        echo "$shipped holds functions of $archive, which only the tool and the tests may hold:"
        printf '  %s\n' $found
        status=1
    fi
done
[ $status -eq 0 ] && echo "no function of $archive is in $*"
exit $status

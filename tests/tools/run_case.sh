#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Runs zrfile on one expected-output case and compares its stdout, stderr and exit status exactly:
#   run_case.sh ZRFILE CASE_DIR INPUT_DIR VERSION
# CASE_DIR/args holds the arguments, one a line (an empty line is an empty argument); stdout,
# stderr and status hold what is expected, with @VERSION@ standing for the project version. When
# CASE_DIR/stdin exists it is the tool's standard input (otherwise there is none). A case that holds
# "output" instead of stdout and stderr sends both streams into one file, as `>log 2>&1` does, so
# that their order is checked. The tool runs in INPUT_DIR, so messages name the inputs as the args
# do. With ZR_UPDATE_EXPECTED=1 the case's expected files are rewritten from what the tool does:
# review them before committing.
set -uo pipefail
zrfile=$1 case_dir=$2 input_dir=$3 version=$4
zrfile=$(cd "$(dirname "$zrfile")" && pwd)/$(basename "$zrfile")

mapfile -t arguments <"$case_dir/args"
actual=$(mktemp -d)
trap 'rm -rf "$actual"' EXIT
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin=$case_dir/stdin
if [ -f "$case_dir/output" ]; then
    parts="output status"
    (cd "$input_dir" && exec "$zrfile" "${arguments[@]}") <"$stdin" >"$actual/output" 2>&1
else
    parts="stdout stderr status"
    (cd "$input_dir" && exec "$zrfile" "${arguments[@]}") <"$stdin" >"$actual/stdout" 2>"$actual/stderr"
fi
echo $? >"$actual/status"

if [ "${ZR_UPDATE_EXPECTED:-}" = 1 ]; then
    for part in $parts; do
        sed "s/$(printf '%s' "$version" | sed 's/[.]/[.]/g')/@VERSION@/g" "$actual/$part" >"$case_dir/$part"
    done
    exit 0
fi

status=0
for part in $parts; do
    if ! diff -u --label "expected $part" --label "actual $part" \
        <(sed "s/@VERSION@/$version/g" "$case_dir/$part") "$actual/$part"; then
        status=1
    fi
done
exit $status

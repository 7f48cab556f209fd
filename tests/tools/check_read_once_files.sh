#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# zrfile on files that can be read only once (POSIX FIFOs, devices, standard input), and the private
# copy it reads them into:
#   check_read_once_files.sh ZRFILE CASES_DIR INPUT_DIR VERSION
#  - every expected-output case that names an input file gives the same output when that file is
#    a FIFO of the same name (the library and the hints both read it; nothing waits for a second
#    writer), and leaves nothing in the temporary folder;
#  - a character device reads as the empty file it gives;
#  - the copy is private (mode 600) while it lives, and is removed when a signal stops the tool
#    (every signal whose default action ends it and that can be caught; a closed output pipe),
#    and when the file-size limit (ulimit -f) stops the copy;
#  - the copy stops after the line of the first NUL byte (an endless device of them included) and
#    past the copy limit, which --copy-limit sets: an error, nothing left behind;
#  - a copy that cannot be made is an error naming the file, with nothing read.
set -uo pipefail
zrfile=$1 cases_dir=$2 input_dir=$3 version=$4
zrfile=$(cd "$(dirname "$zrfile")" && pwd)/$(basename "$zrfile")
run_case=$(cd "$(dirname "$0")" && pwd)/run_case.sh
input_dir=$(cd "$input_dir" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }
limit=30  # seconds: a tool that waits for a second writer is stopped, and fails its case

# Fails unless the folder is empty.
expect_empty() {
    local left
    left=$(ls -A "$1")
    [ -z "$left" ] || fail "$2 left $left in the temporary folder"
    rm -rf "${1:?}"/*
}

# ---- every case through a FIFO ----
fifo_dir=$scratch/fifos temporary=$scratch/temporary
mkdir -p "$fifo_dir" "$temporary"
cases=0
for case_dir in "$cases_dir"/*/; do
    case_dir=${case_dir%/}
    input=""
    while IFS= read -r argument; do
        if [ -n "$argument" ] && [ "${argument#*/}" = "$argument" ] && [ -f "$input_dir/$argument" ]; then
            input=$argument
            break
        fi
    done <"$case_dir/args"
    [ -n "$input" ] || continue
    rm -f "$fifo_dir"/*
    mkfifo "$fifo_dir/$input"
    cat "$input_dir/$input" >"$fifo_dir/$input" 2>/dev/null &
    writer=$!
    if ! TMPDIR=$temporary timeout "$limit" bash "$run_case" "$zrfile" "$case_dir" "$fifo_dir" "$version"; then
        fail "$(basename "$case_dir") read through a FIFO"
    fi
    # A case that stops before reading (a wrong command line) leaves the writer waiting.
    kill "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    expect_empty "$temporary" "$(basename "$case_dir")"
    cases=$((cases + 1))
done
[ "$cases" -gt 20 ] || fail "only $cases cases name an input file"

# ---- a character device ----
: >"$scratch/empty"
for command in "ini" "csv"; do
    expected=$(cd "$scratch" && "$zrfile" $command empty 2>&1; echo "status $?")
    actual=$(cd "$scratch" && TMPDIR=$temporary timeout "$limit" "$zrfile" $command /dev/null 2>&1; echo "status $?")
    [ "$actual" = "${expected//empty//dev/null}" ] || fail "zrfile $command /dev/null: $actual"
    expect_empty "$temporary" "zrfile $command /dev/null"
done

# ---- the copy while it lives, and signals ----
# Starts zrfile on a FIFO whose writer has sent a line and holds it open, and waits until the copy
# exists; sets tool, writer and copy.
start_blocked_tool() {
    rm -f "$fifo_dir"/*
    mkfifo "$fifo_dir/held.ini"
    (printf '[s]\nkey = 1\n'; sleep "$limit") >"$fifo_dir/held.ini" &
    writer=$!
    TMPDIR=$temporary "$zrfile" ini "$fifo_dir/held.ini" >/dev/null 2>&1 &
    tool=$!
    copy=""
    # Only the tool's own copy counts: a sanitizer's runtime puts scratch files of its own there
    # for a moment while the program starts (ThreadSanitizer's tsan.rodata.PID).
    for _ in $(seq 100); do
        copy=$(cd "$temporary" && ls -A | grep '^zrfile-' | head -n 1)
        [ -n "$copy" ] && break
        sleep 0.1
    done
}

set -m  # background jobs of a script otherwise ignore SIGINT, and keep ignoring it
ulimit -c 0  # SIGQUIT and the like would write a core file
for signal in INT TERM HUP QUIT USR1 USR2 ALRM XCPU VTALRM PROF; do
    start_blocked_tool
    if [ -z "$copy" ]; then
        fail "no copy appeared for a FIFO being read"
    else
        mode=$(stat -c %a "$temporary/$copy")
        [ "$mode" = 600 ] || fail "the copy $copy has mode $mode, not 600"
        [ "$(stat -c %u "$temporary/$copy")" = "$(id -u)" ] || fail "the copy is not the user's"
    fi
    kill -s "$signal" "$tool"
    wait "$tool" 2>/dev/null
    status=$?
    expected_status=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected_status" ] || fail "SIG$signal: zrfile exits with $status, not $expected_status"
    kill -- -"$writer" 2>/dev/null  # the writer's subshell and its sleep
    wait "$writer" 2>/dev/null
    expect_empty "$temporary" "zrfile stopped by SIG$signal"
done
set +m

# Output to a pipe that closes early: standard input is copied, and the JSON of a long table is
# more than a pipe holds.
seq 1 200000 | sed 's/$/,1/' >"$scratch/long.csv"
TMPDIR=$temporary timeout "$limit" "$zrfile" csv - --json <"$scratch/long.csv" 2>/dev/null | head -c 10 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" = $((128 + $(kill -l PIPE))) ] || fail "zrfile writing to a closed pipe exits with $status"
expect_empty "$temporary" "zrfile writing to a closed pipe"

# A file-size limit: the write fails instead of stopping the tool, which removes the copy.
actual=$(yes 1,2 | (ulimit -f 64; TMPDIR=$temporary timeout "$limit" "$zrfile" csv - 2>&1); echo "status $?")
expected='zrfile: cannot copy standard input to a temporary file: File too large
status 3'
[ "$actual" = "$expected" ] || fail "a copy past the file-size limit: $actual"
expect_empty "$temporary" "a copy past the file-size limit"

# ---- what is copied: up to the first NUL byte, at most the copy limit ----
actual=$(TMPDIR=$temporary timeout "$limit" "$zrfile" ini /dev/zero 2>&1; echo "status $?")
case $actual in
'Error in line 1: Cannot read from file "/dev/zero"'*"status 3") ;;
*) fail "zrfile ini /dev/zero: $actual" ;;
esac
expect_empty "$temporary" "zrfile ini /dev/zero"
actual=$(TMPDIR=$temporary timeout "$limit" "$zrfile" csv /dev/urandom 2>&1 >/dev/null; echo "status $?")
case $actual in
*"The line holds a NUL byte"*"status 3") ;;
*) fail "zrfile csv /dev/urandom: $actual" ;;
esac
expect_empty "$temporary" "zrfile csv /dev/urandom"
# (The default limit, 1 GiB, is more than a test should write.)
for case in "csv - --copy-limit=64K|64 KiB" "ini - --copy-limit 1M|1 MiB" "csv - --copy-limit 1000|1000 bytes"; do
    command=${case%|*} limit_text=${case#*|}
    actual=$(yes 1,2 | TMPDIR=$temporary timeout "$limit" "$zrfile" $command 2>&1; echo "status $?")
    expected="zrfile: standard input holds more than $limit_text, the most the tool copies (--copy-limit raises it)
status 3"
    [ "$actual" = "$expected" ] || fail "yes 1,2 | zrfile $command: $actual"
    expect_empty "$temporary" "yes 1,2 | zrfile $command"
done
# Exactly the limit is copied, a byte more is not; the copy ends with the line of a NUL byte, so
# the bytes after it count for no limit.
for case in "8 0" "7 3"; do
    read -r copy_limit expected_status <<<"$case"
    printf '[s]\nk=1\n' | TMPDIR=$temporary "$zrfile" ini - s k --copy-limit "$copy_limit" >/dev/null 2>&1
    status=$?
    [ "$status" = "$expected_status" ] || fail "8 bytes copied under a limit of $copy_limit: status $status"
done
actual=$(printf 'a,1\n\0\n2,2\n3,3\n' | TMPDIR=$temporary "$zrfile" csv - --copy-limit 6 2>&1; echo "status $?")
case $actual in
*"line 2"*"NUL byte"*"status 3") ;;
*) fail "a NUL byte within the copy limit: $actual" ;;
esac
expect_empty "$temporary" "a NUL byte within the copy limit"

# ---- no copy possible ----
rm -f "$fifo_dir"/*
mkfifo "$fifo_dir/table.csv"
cat "$input_dir/table.csv" >"$fifo_dir/table.csv" &
writer=$!
actual=$(cd "$fifo_dir" && TMPDIR=$scratch/absent timeout "$limit" "$zrfile" csv table.csv 2>&1; echo "status $?")
expected='zrfile: cannot copy "table.csv" to a temporary file: No such file or directory
status 3'
[ "$actual" = "$expected" ] || fail "a copy that cannot be made: $actual"
kill "$writer" 2>/dev/null
wait "$writer" 2>/dev/null

if [ "$failures" -eq 0 ]; then
    echo "$cases cases read the same through FIFOs; the copies are private and always removed"
fi
exit $((failures > 0))

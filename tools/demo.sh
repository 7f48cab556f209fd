#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# make demo: builds zrfile quietly and shows, command by command, what a model reads from the files
# in examples/. The build's output goes to a log that is shown only when the build fails.
#   demo.sh PRESET JOBS
set -uo pipefail
preset=$1 jobs=$2
cd "$(dirname "$0")/.."
mkdir -p "build"
log=build/demo-build.log
if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" --target zrfile; } >"$log" 2>&1; then
    cat "$log"
    echo "make demo: the build failed (its output is above and in $log)" >&2
    exit 1
fi
zrfile=build/$preset/tools/zrfile
echo "The tool is $zrfile; each \$ zrfile line below runs it from there."

# Prints the command as typed, then what it prints, with the exit status when it is not 0.
show() {
    printf '\n$ zrfile'
    printf ' %q' "$@"
    printf '\n'
    "$zrfile" "$@" 2>&1
    local status=$?
    [ $status -eq 0 ] || echo "(exit status $status)"
}

show ini examples/parameters.ini
show ini examples/parameters.ini controller gain --real
show ini examples/parameters.ini controller time_constant --int
show ini examples/parameters.ini "" title
show csv examples/table.csv --header-lines 1
show csv examples/table.csv --header-lines 1 --block 2 2 3 2
show table examples/table.csv --header-lines 1 --column-names power,temperature --at 90 150
echo
echo "Three typical mistakes, and what the tool says about them:"
show ini examples/parameters.ini controller limit --int
show ini examples/parameters.ini boiler fuel --real
show csv examples/table.csv

#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# The layering rules of the libraries' sources, checked on the tree: check_source_rules.sh ROOT
#  - only files that define exported ZR_ functions include the host declarations, so every host
#    call stands at the boundary;
#  - uthash is included only through common/uthash_nonfatal.h, which puts it in its non-fatal
#    out-of-memory mode;
#  - fast_float is used only by the exact reader (from_chars) and behind csv/fast_float_scaling.h,
#    which says what it relies on in each release;
#  - only the platform layer tests a platform macro;
#  - common/ includes nothing of ini/, csv/ or tables/, and the two libraries never include each
#    other; the table layer (tables/) sits above the CSV core: csv/ includes nothing of it;
#  - common/ reads no environment variable: a library's settings are its own, and the shared
#    runtime is given what they say (the task runner a thread count);
#  - tools/ includes only its own headers, the public headers and the two inspection headers
#    (csv/csv_inspection.h, ini/ini_inspection.h), which include standard headers and headers beside
#    them that include nothing (ini_record_kind.h), so that the tool reaches no library record;
#    only the tool's platform part tests a platform macro;
#  - every source file carries the licence's SPDX line.
set -uo pipefail
root=${1:?usage: check_source_rules.sh ROOT}
cd "$root" || exit 2
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

for file in common/* ini/* csv/* tables/*; do
    case "$file" in *.cpp|*.h) ;; *) continue ;; esac
    if grep -q '#include "host_functions.h"' "$file" && ! grep -q '^extern "C" .*ZR_' "$file"; then
        fail "$file includes host_functions.h but defines no exported function"
    fi
    if grep -q '#include <uthash.h>' "$file" && [ "$file" != common/uthash_nonfatal.h ]; then
        fail "$file includes uthash.h directly instead of uthash_nonfatal.h"
    fi
    if grep -qE '#include <fast_float/|fast_float::' "$file" &&
        [ "$file" != common/real_reader.cpp ] && [ "$file" != csv/fast_float_scaling.h ]; then
        fail "$file uses fast_float outside real_reader.cpp (from_chars) and fast_float_scaling.h"
    fi
    if grep -qE '^#\s*if.*(_WIN32|__linux__|__APPLE__|_MSC_VER)' "$file" && [[ "$file" != common/platform.* ]]; then
        fail "$file tests a platform macro outside common/platform.*"
    fi
done
for header in $(grep -ho '#include "[a-z_]*\.h"' common/* | sed 's/.*"\(.*\)"/\1/' | sort -u); do
    [ -e "common/$header" ] || fail "common/ includes $header, which is not in common/"
done
for file in $(grep -lE '\bgetenv\b' common/* 2>/dev/null); do
    fail "$file reads an environment variable; common/ is given its settings"
done
for pair in "ini csv" "csv ini" "ini tables" "csv tables" "tables ini"; do
    set -- $pair
    for header in "$2"/*.h; do
        name=$(basename "$header")
        for file in $(grep -l "#include \"$name\"" "$1"/* 2>/dev/null); do fail "$file includes $2/$name"; done
    done
done
inspection_headers="csv/csv_inspection.h ini/ini_inspection.h"
public_headers="$(ls include/*.h) host/ZR_ModelicaHost.h"
for file in tools/*.cpp tools/*.h; do
    for header in $(grep -ho '^#\s*include\s*"[^"]*"' "$file" | sed 's/.*"\(.*\)"/\1/'); do
        [ -e "tools/$header" ] && continue
        allowed=false
        for path in $public_headers $inspection_headers; do
            [ "$(basename "$path")" = "$header" ] && allowed=true
        done
        $allowed || fail "$file includes $header, which is neither public nor an inspection header"
    done
    if grep -qE '^#\s*if.*(_WIN32|__linux__|__APPLE__|_MSC_VER)' "$file" && [[ "$file" != tools/tool_platform.* ]]; then
        fail "$file tests a platform macro outside tools/tool_platform.*"
    fi
done
# An inspection header stands alone: of the project's headers it includes only those beside it
# that include none themselves (the kinds of record it shares with the parser).
for header in $inspection_headers; do
    [ -f "$header" ] || { fail "$header is missing"; continue; }
    for included in $(grep -ho '^#\s*include\s*"[^"]*"' "$header" | sed 's/.*"\(.*\)"/\1/'); do
        beside="$(dirname "$header")/$included"
        if [ ! -f "$beside" ] || grep -qE '^#\s*include\s*"' "$beside"; then
            fail "$header includes $included, which is not a header beside it that stands alone"
        fi
    done
done
for file in include/* common/* ini/* csv/* tables/* host/* tools/* tests/*.cpp tests/*.h tests/*.c tests/*.sh tests/*.py \
    fuzz/*.cpp fuzz/*.h bench/*.cpp bench/*.h modelica/ZRFile/*.mo; do
    [ -f "$file" ] || continue
    case "$file" in *.cpp|*.h|*.c|*.sh|*.py|*.mo) ;; *) continue ;; esac
    head -n 3 "$file" | grep -q 'SPDX-License-Identifier: BSD-3-Clause' || fail "$file has no SPDX licence line"
done
if [ "$failures" -eq 0 ]; then echo "source rules hold"; fi
exit $((failures > 0))

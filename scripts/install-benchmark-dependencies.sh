#!/usr/bin/env bash
# SPDX-License-Identifier: BSD-3-Clause
# Installs the readers bench/compare measures ours against, when they are missing:
#   Debian: pandas and numpy for /usr/bin/python3, R with data.table, GLib (GKeyFile) and iniparser
#           headers for the small C programs the comparison builds, node and npm;
#   npm:    nodejs-polars and @duckdb/node-api, into a folder under the build folder (never committed).
#   scripts/install-benchmark-dependencies.sh [NODE_FOLDER]   (default build/compare-node)
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

node_folder=${1:-build/compare-node}

install_missing_packages \
    "python3-pandas, python3-numpy, r-cran-data.table, libglib2.0-dev, libiniparser-dev, pkg-config, gcc, nodejs and npm." \
    --no-install-recommends \
    python3-pandas python3-numpy r-base-core r-cran-data.table libglib2.0-dev libiniparser-dev pkg-config gcc

# Some machines carry node with its own npm outside Debian's packages; Debian's go in only when
# neither is there.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    install_missing_packages "nodejs and npm." --no-install-recommends nodejs npm
fi

# The versions are pinned so that figures from different runs compare the same peers.
npm_packages=(nodejs-polars@0.25.2 @duckdb/node-api@1.5.6-r.1)
# npm can skip polars' native module, an optional dependency chosen by libc, when it does not
# recognise the C library; on x86-64 glibc it is named outright. (It asks for node 22 but runs on 20.)
if [ "$(uname -sm)" = "Linux x86_64" ] && ldd --version 2>&1 | grep -qi 'glibc\|gnu libc'; then
    npm_packages+=(nodejs-polars-linux-x64-gnu@0.25.2)
fi
missing=()
for package in "${npm_packages[@]}"; do
    name=${package%@*}
    [ -f "$node_folder/node_modules/$name/package.json" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing into $node_folder: ${npm_packages[*]}"
    mkdir -p "$node_folder"
    [ -f "$node_folder/package.json" ] || echo '{"private": true}' >"$node_folder/package.json"
    npm install --prefix "$node_folder" --no-audit --no-fund --loglevel=error "${npm_packages[@]}"
fi

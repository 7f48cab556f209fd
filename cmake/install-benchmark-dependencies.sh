#!/usr/bin/env bash
# Installs the readers bench/compare measures ours against, when they are missing: Debian's
# python3-pandas and python3-numpy (for /usr/bin/python3).
set -euo pipefail

if /usr/bin/python3 -c 'import pandas, numpy' 2>/dev/null; then exit 0; fi
if ! command -v apt-get >/dev/null 2>&1; then
    echo "Please install pandas and numpy for /usr/bin/python3." >&2
    exit 1
fi
sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
echo "Installing: python3-pandas python3-numpy"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq python3-pandas python3-numpy >/dev/null

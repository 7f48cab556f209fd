#!/usr/bin/env bash
# Installs the readers bench/compare measures ours against, when they are missing: Debian's
# python3-pandas and python3-numpy (for /usr/bin/python3).
set -euo pipefail
source "$(dirname "$0")/debian-packages.sh"

install_missing_packages "pandas and numpy for /usr/bin/python3." python3-pandas python3-numpy

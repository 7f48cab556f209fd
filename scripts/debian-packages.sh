# SPDX-License-Identifier: BSD-3-Clause
# Sourced by the install scripts: installs the Debian packages named that are not installed yet,
# with sudo when not root. Elsewhere (no apt-get) it prints the hint given and fails.
#   install_missing_packages "HINT" [--no-install-recommends] PACKAGE...

# Sets `sudo` to the command prefix that runs as root.
as_root_prefix() {
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
}

install_missing_packages() {
    local hint=$1
    shift
    local options=()
    if [ "${1:-}" = --no-install-recommends ]; then
        options=(--no-install-recommends)
        shift
    fi
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if ! command -v apt-get >/dev/null 2>&1; then
        echo "Please install: $hint" >&2
        return 1
    fi
    as_root_prefix
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${options[@]}" "${missing[@]}" >/dev/null
}

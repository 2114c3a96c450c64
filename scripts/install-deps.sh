#!/usr/bin/env bash
# Installs what Boardlark needs to build and test on Debian 12 (run as root).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
packages=(build-essential cmake git pkg-config libcli11-dev libgtest-dev libgmock-dev libdds-dev
          qt6-base-dev libxkbcommon-dev xvfb xauth
          dpkg-dev lintian man-db desktop-file-utils appstream shared-mime-info libxml2-utils
          clang libclang-rt-14-dev  # clang and its fuzzer/sanitizer runtimes: scripts/fuzz.sh
          python3 python3-jsonschema)  # the JSON kind's documents checked against their schema
ensure_packages "${packages[@]}"

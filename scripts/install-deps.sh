#!/usr/bin/env bash
# Installs what Boardlark needs on Debian 12 (run as root).
#   install-deps.sh         everything the build and every test need
#   install-deps.sh --run   only what building and running the program and its
#                           window need (the run command)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
run_packages=(build-essential cmake git pkg-config libcli11-dev libdds-dev qt6-base-dev libxkbcommon-dev)
if [ "${1:-}" = --run ]; then
  ensure_packages "${run_packages[@]}"
  exit 0
fi
test_packages=(libgtest-dev libgmock-dev xvfb xauth
               dpkg-dev lintian man-db desktop-file-utils appstream shared-mime-info libxml2-utils
               clang libclang-rt-14-dev  # clang and its fuzzer/sanitizer runtimes: scripts/fuzz.sh
               python3 python3-jsonschema)  # the JSON kind's documents checked against their schema
ensure_packages "${run_packages[@]}" "${test_packages[@]}"

#!/usr/bin/env bash
# Installs what Boardlark needs to build and test on Debian 12 (run as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
packages=(build-essential cmake git pkg-config libcli11-dev libgtest-dev libgmock-dev libdds-dev
          qt6-base-dev libxkbcommon-dev xvfb xauth
          dpkg-dev lintian man-db desktop-file-utils appstream shared-mime-info libxml2-utils
          clang libclang-rt-14-dev)  # clang and its fuzzer/sanitizer runtimes: scripts/fuzz.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

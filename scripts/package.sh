#!/usr/bin/env bash
# Builds Boardlark and its Debian package: build/boardlark_VERSION_ARCH.deb.
# Install it with: apt-get install ./build/boardlark_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser edition goes in too when emscripten is installed.
if command -v em++ >/dev/null; then bash scripts/build-web.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOARDLARK_WITH_WINDOW=ON
cmake --build build -j"$(nproc)"
(cd build && rm -f boardlark_*.deb && cpack -G DEB)
ls build/boardlark_*.deb

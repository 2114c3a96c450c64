#!/usr/bin/env bash
# Installs what is needed, builds Boardlark and converts the bundled sample
# match; opens the window too when a display is present.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
./build/src/boardlark convert --to text --play -o - samples/match.lin
./build/src/boardlark verify samples/match.lin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -t 0 ]; then
  ./build/src/boardlark
fi

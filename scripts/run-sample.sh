#!/usr/bin/env bash
# Installs what is needed, builds Boardlark, converts the bundled sample match
# to a text listing with play and to tournament lin, and verifies the
# tournament file; opens the window too when a display is present.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
bash scripts/sample-steps.sh "$PWD/build/src/boardlark" "$PWD/build/sample"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -t 0 ]; then
  ./build/src/boardlark
fi

#!/usr/bin/env bash
# Installs what is needed, builds Boardlark, converts the bundled sample match
# to a text listing with play and to tournament lin, and verifies the
# tournament file; opens the window too when a display is present. Only the
# program and its window are built, in a folder of their own: the tests and
# their tools come with scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBOARDLARK_BUILD_TESTS=OFF >/dev/null
cmake --build build-run -j"$(nproc)" --target boardlark boardlark-window
bash scripts/sample-steps.sh "$PWD/build-run/src/boardlark" "$PWD/build-run/sample"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -t 0 ]; then
  ./build-run/src/boardlark
fi

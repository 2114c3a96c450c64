#!/usr/bin/env bash
# Builds the browser edition: the conversion core compiled to WebAssembly and
# put with the page's script and style into one file, build-web/boardlark.html,
# that opens from disk or any static host with no other file.
#   bash scripts/build-web.sh            the page without the solver
#   BOARDLARK_WEB_DD=1 bash scripts/build-web.sh
#                                        also build-web/boardlark-dd.html, with
#                                        double-dummy analysis (libdds built here)
# The project's own CMake build, configured with emscripten, builds the core by
# the same layers as the native build (web/CMakeLists.txt has the module and the
# page): build-web/cmake for the page, build-web/cmake-dd for the solver's.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
mkdir -p "$out"

. scripts/packages.sh
ensure_commands em++:emscripten node:nodejs cmake:cmake
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# Builds the folder build-web/FOLDER, configured with the options given; CMake
# rebuilds only what changed, and writes the module and the page straight into
# build-web/. A folder already configured with the same options is not
# configured again: the build itself does that when a CMakeLists.txt changed.
build() {
  local folder=$out/$1; shift
  local options=(-DBOARDLARK_WEB_OUTPUT_DIR="$out" "$@")
  if [ ! -f "$folder/CMakeCache.txt" ] || [ "$(cat "$folder/configured-with" 2>/dev/null)" != "${options[*]}" ]; then
    rm -f "$folder/configured-with"
    nice emcmake cmake -S "$root" -B "$folder" --log-level=WARNING "${options[@]}" >/dev/null
    echo "${options[*]}" > "$folder/configured-with"
  fi
  nice cmake --build "$folder" -j2
}

build cmake -DBOARDLARK_WITH_DD=OFF

if [ "${BOARDLARK_WEB_DD:-0}" = 1 ]; then
  bash scripts/build-web-dds.sh "$out"
  build cmake-dd -DBOARDLARK_WITH_DD=ON -DDDS_INCLUDE_DIR="$out/dds/include" -DDDS_LIBRARY="$out/dds/libdds.a"
fi
echo "build-web/boardlark.html: $(stat -c %s "$out/boardlark.html") bytes"

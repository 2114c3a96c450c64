#!/usr/bin/env bash
# Builds the browser edition: the conversion core compiled to WebAssembly and
# put with the page's script and style into one file, build-web/boardlark.html,
# that opens from disk or any static host with no other file.
#   bash scripts/build-web.sh            the page without the solver
#   BOARDLARK_WEB_DD=1 bash scripts/build-web.sh
#                                        also build-web/boardlark-dd.html, with
#                                        double-dummy analysis (libdds built here)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
mkdir -p "$out/obj"

. scripts/packages.sh
ensure_commands em++:emscripten node:nodejs
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The core, gathered by folder, so that files added or moved there come along.
core_sources() {
  local folder
  for folder in base link lin rules writers verify run; do
    find "src/$folder" -maxdepth 1 -name '*.cpp'
  done | sort
}

# The standard library's string and stream templates are compiled here, optimised
# with the core, rather than called in the prebuilt library.
flags=(-std=c++17 -O2 -fexceptions -D_LIBCPP_DISABLE_EXTERN_TEMPLATE -Isrc -DBOARDLARK_VERSION="\"$(sed -n 's/.*project(Boardlark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)\"")

# Compiles one source to an object under build-web/obj/VARIANT, when it changed.
compile() {
  local variant=$1 source=$2; shift 2
  local object=$out/obj/$variant/${source//\//_}.o
  mkdir -p "$out/obj/$variant"
  if [ ! -f "$object" ] || [ "$source" -nt "$object" ] || [ -n "$(find src web -name '*.h' -newer "$object" -print -quit)" ]; then
    nice em++ "${flags[@]}" "$@" -c "$source" -o "$object"
  fi
  echo "$object"
}

# True when the target exists and is newer than every file given and this script.
up_to_date() {
  local target=$1 file; shift
  [ -f "$target" ] || return 1
  for file in "$@" "$0"; do
    [ -f "$file" ] && [ "$file" -nt "$target" ] && return 1
  done
  return 0
}

# Links the core module: one JavaScript file with the WebAssembly inside it.
link_core() {
  local variant=$1 target=$2; shift 2
  local objects=() source
  for source in $(core_sources) web/wasm_api.cpp; do
    # Only the files that ask for the solver differ between the variants.
    if [ "$variant" = plain ] || grep -q BOARDLARK_WITH_DD "$source"; then
      objects+=("$(compile "$variant" "$source" "$@")")
    else
      objects+=("$(compile plain "$source")")
    fi
  done
  up_to_date "$target" "${objects[@]}" "${extra_objects[@]}" && return 0
  nice em++ "${flags[@]}" "${objects[@]}" "${extra_objects[@]}" -o "$target" \
    -sMODULARIZE=1 -sEXPORT_NAME=createBoardlarkCore -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 \
    -sENVIRONMENT=web,worker,node -sEXPORTED_FUNCTIONS=_malloc,_free \
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,HEAPU8 -sINITIAL_MEMORY=16MB
}

# The page: the template with the style, the page script and the worker
# (the core module and the worker's own script) put in place.
make_page() {
  local core=$1 page=$2
  up_to_date "$page" "$core" web/*.js web/*.html web/*.css && return 0
  node web/make_page.js web "$core" "$page"
}

extra_objects=()
link_core plain "$out/boardlark-core.js"
[ -f web/make_page.js ] && make_page "$out/boardlark-core.js" "$out/boardlark.html"

if [ "${BOARDLARK_WEB_DD:-0}" = 1 ]; then
  bash scripts/build-web-dds.sh "$out"
  # Whole: the library sets itself up in a constructor that nothing refers to.
  # The analysis calls the linked solver: a page cannot load a library later.
  extra_objects=(-Wl,--whole-archive "$out/dds/libdds.a" -Wl,--no-whole-archive)
  dd_sources=$(find src/dd -maxdepth 1 -name '*.cpp' | sort)
  for source in $dd_sources; do
    extra_objects+=("$(compile dd "$source" -DBOARDLARK_SOLVER_LINKED -I"$out/dds/include")")
  done
  link_core dd "$out/boardlark-core-dd.js" -DBOARDLARK_WITH_DD -I"$out/dds/include"
  make_page "$out/boardlark-core-dd.js" "$out/boardlark-dd.html"
fi
echo "build-web/boardlark.html: $(stat -c %s "$out/boardlark.html") bytes"

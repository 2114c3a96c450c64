#!/usr/bin/env bash
# Fetches the solver library's source (the original tarball of Debian's source
# package dds) and builds it with em++, single-threaded, into
#   OUT/dds/libdds.a and OUT/dds/include/dds/dll.h
#   bash scripts/build-web-dds.sh OUT
set -euo pipefail
out=$(realpath "$1")
dds=$out/dds
[ -f "$dds/libdds.a" ] && exit 0
cache=$out/dds-source
mkdir -p "$cache/lists/partial" "$cache/archives/partial" "$dds/include/dds" "$dds/obj"

tarball=$cache/dds_2.9.0.orig.tar.gz
if [ ! -f "$tarball" ]; then
  # A private list of the machine's Debian entry, for sources only.
  sed -n '/^Types:/,/^$/p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types:.*/Types: deb-src/' \
    > "$cache/debian-src.sources"
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/parts"
               -o Dir::State::Lists="$cache/lists" -o Dir::Cache="$cache" -o APT::Sandbox::User=root)
  mkdir -p "$cache/parts"
  cp "$cache/debian-src.sources" "$cache/parts/"
  apt-get "${apt_options[@]}" update -qq
  # Debian's own patch tarball may be missing from the mirror: apt then fails
  # after the original tarball has arrived, which is all that is needed.
  (cd "$cache" && apt-get "${apt_options[@]}" source --download-only dds) || true
  [ -f "$tarball" ] || { echo "build-web-dds: $tarball did not arrive" >&2; exit 1; }
fi

src=$cache/dds-2.9.0
if [ ! -d "$src" ]; then
  tar -C "$cache" -xzf "$tarball"
  [ -d "$src" ] || mv "$cache"/dds-* "$src" 2>/dev/null || true
  # Par.cpp uses sprintf without including its header.
  sed -i '0,/#include/s//#include <cstdio>\n#include/' "$src/src/Par.cpp"
  # The library sizes its tables by the free memory it finds, and finds none
  # in a browser: a worker is given one small thread's worth.
  sed -i 's|^  (void) System::GetCores(ncores);|&\n#ifdef __EMSCRIPTEN__\n  kilobytesFree = 200 * 1024;\n  return;\n#endif|' \
    "$src/src/System.cpp"
fi
cp "$src/include/dll.h" "$src/include/portab.h" "$dds/include/dds/" 2>/dev/null || cp "$src"/include/*.h "$dds/include/dds/"
objects=()
for source in "$src"/src/*.cpp; do
  object=$dds/obj/$(basename "$source" .cpp).o
  # __linux: the library sets itself up on loading, as on Linux.
  nice em++ -std=c++17 -O3 -fexceptions -D__linux -I"$src/include" -c "$source" -o "$object"
  objects+=("$object")
done
emar rcs "$dds/libdds.a" "${objects[@]}"

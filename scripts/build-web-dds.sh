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

# The address of the machine's Debian archive (the entry whose release is
# labelled "Debian" and that carries bookworm), from apt's own reading of its
# lists; empty when there is none or the lists were never downloaded.
debian_mirror() {
  apt-get indextargets --format '$(LABEL) $(CODENAME) $(REPO_URI)' 'Created-By: Packages' 2>/dev/null |
    awk '$1 == "Debian" && $2 == "bookworm" { print $3; exit }'
}
if [ ! -f "$tarball" ]; then
  # A private list of the machine's Debian entry, for sources only. Apt itself
  # says where the packages come from, whatever form its lists are written in
  # (one-line sources.list, deb822 .sources) and whatever the mirror is called.
  mirror=$(debian_mirror)
  if [ -z "$mirror" ]; then
    apt-get update -qq
    mirror=$(debian_mirror)
  fi
  if [ -z "$mirror" ]; then
    echo "build-web-dds: apt lists no Debian 12 (bookworm) entry in /etc/apt/sources.list or" \
      "/etc/apt/sources.list.d/; one is needed to fetch the source of the solver library (dds)" >&2
    exit 1
  fi
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  signed_by=
  [ -f "$keyring" ] && signed_by=" [signed-by=$keyring]"
  mkdir -p "$cache/parts"
  echo "deb-src$signed_by $mirror bookworm main" > "$cache/parts/debian-src.list"
  apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$cache/parts"
               -o Dir::State::Lists="$cache/lists" -o Dir::Cache="$cache" -o APT::Sandbox::User=root)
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

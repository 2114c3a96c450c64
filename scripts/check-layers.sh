#!/usr/bin/env bash
# Fails on an include that runs upward (or sideways) between the layers of
# src/: a file may include headers of its own folder and of the layers below
# it, never of a layer above or beside it. The order, lowest first:
#   base < rules < verify < link < lin < writers < dd < run < cli, window < docs
# (cli and window are siblings; the program's main.cpp sits above them all).
set -u
cd "$(dirname "$0")/../src"
declare -A rank=([base]=0 [rules]=1 [verify]=2 [link]=3 [lin]=4 [writers]=5 [dd]=6 [run]=7
                 [cli]=8 [window]=8 [docs]=9)
status=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${rank[$folder]+set}" ]; then
    echo "src/$folder: a folder with no place among the layers (add it to scripts/check-layers.sh)"
    status=1
    continue
  fi
  while IFS=: read -r file line target; do
    [ "$target" = "$folder" ] && continue
    if [ -z "${rank[$target]+set}" ] || [ "${rank[$target]}" -ge "${rank[$folder]}" ]; then
      echo "src/$file:$line: $folder includes $target, which is not below it"
      status=1
    fi
  done < <(grep -rnoE '^#include "[a-z_]+/' "$folder" | sed -E 's/#include "([a-z_]+)\//\1/')
done
[ $status = 0 ] && echo "layers hold: no include runs upward"
exit $status

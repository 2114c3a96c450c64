#!/usr/bin/env bash
# Fails on an include that the build's declared links do not allow: a file of
# src/FOLDER may include headers of its own folder and of the folders whose
# libraries its library links (directly or through them), nothing else, upward
# or sideways. The links are read from the CMakeLists.txt files of src/, so the
# check and the build cannot disagree:
#   boardlark_layer(FOLDER LIB...)               library boardlark_FOLDER of FOLDER
#   boardlark_layer_view(TARGET FOLDER)          TARGET is the library of FOLDER
#   target_link_libraries(TARGET [KEYWORD] LIB...)
#   scripts/check-layers.sh [SRC]     (default: the project's src/)
set -u
src=${1:-$(dirname "$0")/../src}
cd "$src" || exit 2

# One line a declaration, "folder TARGET FOLDER" or "link TARGET LIB", from
# every call of the three commands, however it is spread over lines.
declarations() {
  find . -name CMakeLists.txt -print0 | xargs -0 cat | sed 's/#.*//' | tr '\n' ' ' | tr ')' '\n' |
    awk 'match($0, /(boardlark_layer|boardlark_layer_view|target_link_libraries)[ \t]*\(/) {
      name = substr($0, RSTART, RLENGTH); sub(/[ \t]*\($/, "", name)
      n = split(substr($0, RSTART + RLENGTH), arg, /[ \t]+/)
      first = 0
      for (i = 1; i <= n; i++) if (arg[i] != "") { args[++first] = arg[i] }
      if (name == "boardlark_layer" && first >= 1) {
        print "folder boardlark_" args[1] " " args[1]
        for (i = 2; i <= first; i++) print "link boardlark_" args[1] " " args[i]
      } else if (name == "boardlark_layer_view" && first >= 2) {
        print "folder " args[1] " " args[2]
      } else if (name == "target_link_libraries" && first >= 1) {
        for (i = 2; i <= first; i++) if (args[i] !~ /^(PUBLIC|PRIVATE|INTERFACE)$/) print "link " args[1] " " args[i]
      }
      delete args
    }'
}

declare -A folder_of=()  # library -> its folder
declare -A links=()      # library -> the libraries it names, space-separated
while read -r kind target value; do
  case $kind in
    folder) folder_of[$target]=$value ;;
    link) links[$target]+=" $value" ;;
  esac
done < <(declarations)

declare -A library_of=()
for target in "${!folder_of[@]}"; do library_of[${folder_of[$target]}]=$target; done

# The folders a library may include: its own and those of every library it
# reaches through its links.
reachable_folders() {
  local -A seen=()
  local queue=("$1") target next
  while [ ${#queue[@]} -gt 0 ]; do
    target=${queue[0]}; queue=("${queue[@]:1}")
    [ -n "${seen[$target]+set}" ] && continue
    seen[$target]=1
    [ -n "${folder_of[$target]+set}" ] && printf '%s\n' "${folder_of[$target]}"
    for next in ${links[$target]:-}; do queue+=("$next"); done
  done
}

status=0
for folder in */; do
  folder=${folder%/}
  if [ -z "${library_of[$folder]+set}" ]; then
    echo "src/$folder: a folder that no library of the build owns (give it a boardlark_layer)"
    status=1
    continue
  fi
  declare -A allowed=()
  while read -r reached; do allowed[$reached]=1; done < <(reachable_folders "${library_of[$folder]}")
  while IFS=: read -r file line target; do
    if [ -z "${allowed[$target]+set}" ]; then
      echo "src/$file:$line: $folder includes $target, which ${library_of[$folder]} does not link"
      status=1
    fi
  done < <(grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' "$folder" |
           sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/$/:\1/')
  unset allowed
done
[ $status = 0 ] && echo "layers hold: every include is of a library linked"
exit $status

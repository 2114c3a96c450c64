#!/usr/bin/env bash
# Runs two builds of boardlark over the same inputs under every output kind,
# rotation and play choice (plus appending runs, standard output and a few
# failing runs) and compares output files, standard output, standard error and
# exit statuses byte for byte.
#   scripts/compare-builds.sh OLD_BIN NEW_BIN [INPUT.lin ...]
# Without inputs: the real files of ../shared/corpus/real and samples/*.lin.
# SEATS (default "south west north east") picks the rotations. OLD_RESULTS=DIR
# keeps the old build's results in DIR and reuses them on the next call;
# NEW_RESULTS=DIR keeps the new build's results in DIR (made anew each call).
# OPTIONS adds options to every conversion (OPTIONS="--notes", OPTIONS="--dd").
set -u
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD_BIN NEW_BIN [INPUT.lin ...]" >&2; exit 2; }
old=$(realpath "$1"); new=$(realpath "$2"); shift 2
if [ $# -gt 0 ]; then inputs=("$@"); else inputs=(../shared/corpus/real/*.lin samples/*.lin); fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/in"
n=0
for f in "${inputs[@]}"; do cp "$f" "$work/in/$n.lin"; n=$((n + 1)); done

# record BIN DIR: runs inside DIR with relative names (in/N.lin, r/ID.out), so
# messages that name files are the same for both builds.
record() {
  local bin=$1 dir=$2 id
  mkdir -p "$dir/r"; cp -r "$work/in" "$dir/in"; cd "$dir"
  for ((i = 0; i < n; i++)); do
    for kind in $(seq 0 11); do
      for seat in ${SEATS:-south west north east}; do
        for play in "" --play; do
          id=$i.$kind.$seat$play
          "$bin" convert ${OPTIONS:-} --to "$kind" --rotate "$seat" $play -o "r/$id.out" "in/$i.lin" >"r/$id.stdout" 2>"r/$id.stderr"
          echo $? >"r/$id.status"
        done
      done
      # appending after earlier text (with and without a final line end), and to standard output
      for play in "" --play; do
        earlierTexts=('no line end')
        [ "$kind$play" = 0--play ] && earlierTexts+=('earlier text\r\n')
        for earlier in "${earlierTexts[@]}"; do
          id=$i.$kind.append${play}.${#earlier}
          printf "$earlier" >"r/$id.out"
          "$bin" convert ${OPTIONS:-} --to "$kind" $play --append -o "r/$id.out" "in/$i.lin" >"r/$id.stdout" 2>"r/$id.stderr"
          echo $? >"r/$id.status"
        done
      done
      id=$i.$kind.stdout
      "$bin" convert ${OPTIONS:-} --to "$kind" --play --no-courier -o - "in/$i.lin" >"r/$id.stdout" 2>"r/$id.stderr"
      echo $? >"r/$id.status"
    done
  done
  # failing runs: missing input, output into a missing folder, output is the input
  { "$bin" convert --to text in/missing.lin; echo $?
    "$bin" convert --to pbn -o nofolder/out.pbn in/0.lin; echo $?
    "$bin" convert --to df -o in/0.lin in/0.lin; echo $?
    "$bin" convert --to text --play -o ./in/../in/0.lin in/0.lin; echo $?; } >r/fail.stdout 2>r/fail.stderr
  rm -rf "$dir/in"; cd - >/dev/null
}

if [ -n "${OLD_RESULTS:-}" ]; then
  [ -d "$OLD_RESULTS/r" ] || record "$old" "$OLD_RESULTS"
  ln -s "$(realpath "$OLD_RESULTS")" "$work/old"
else
  record "$old" "$work/old"
fi
if [ -n "${NEW_RESULTS:-}" ]; then
  rm -rf "$NEW_RESULTS"
  record "$new" "$NEW_RESULTS"
  ln -s "$(realpath "$NEW_RESULTS")" "$work/new"
else
  record "$new" "$work/new"
fi
runs=$(ls "$work/old/r" | grep -c '\.status$')
if diff -r -q "$work/old/r/" "$work/new/r/" >"$work/diff"; then
  echo "identical: $n inputs, $runs runs"
else
  echo "DIFFERENT ($(wc -l <"$work/diff") files of $n inputs, $runs runs):"
  head -n 40 "$work/diff" | sed "s|$work/||g"
  # The inputs whose runs differ, by name.
  echo "inputs that differ:"
  sed -n 's|^Files [^ ]*/r/\([0-9]*\)\..*|\1|p' "$work/diff" | sort -un | while read -r i; do
    echo "  ${inputs[$i]}"
  done
  exit 1
fi

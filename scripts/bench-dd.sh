#!/usr/bin/env bash
# Speed of the double-dummy analysis on 200 made-up boards, in one run each:
#   the solver library's batch call (and par) on the same deals, called directly;
#   Boardlark's --dd conversion to pbn and to text;
#   the same conversions without --dd.
# Boardlark's share beyond the solver (dd conversion minus solver alone, over
# solver alone) should stay under 10%. Each figure is the best of ROUNDS runs
# (default 3), since other work on the machine slows single runs down.
# Needs a build configured with the tests and the analysis (./build by default).
set -eu
cd "$(dirname "$0")/.."
build=${BOARDLARK_BUILD:-./build}
boards=${BOARDS:-200}
rounds=${ROUNDS:-3}
cmake --build "$build" --target boardlark boardlark_dd_bench -j2 >/dev/null
bin="$build/src/boardlark"
bench="$build/tests/dd/boardlark_dd_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {  # wall time of a command, in seconds
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  awk -v a="$end" -v b="$start" 'BEGIN { print a - b }'
}
best() { printf '%s\n' "$@" | sort -g | head -n 1; }

solver=() dd_pbn=() dd_text=() pbn=() text=()
for _ in $(seq "$rounds"); do
  solver+=("$("$bench" "$boards" "$work/boards.lin" | awk '{ print $3 }')")
  dd_pbn+=("$(seconds "$bin" convert -q --dd --to pbn -o "$work/out.pbn" "$work/boards.lin")")
  dd_text+=("$(seconds "$bin" convert -q --dd --to text -o "$work/out.txt" "$work/boards.lin")")
  pbn+=("$(seconds "$bin" convert -q --to pbn -o "$work/plain.pbn" "$work/boards.lin")")
  text+=("$(seconds "$bin" convert -q --to text -o "$work/plain.txt" "$work/boards.lin")")
done
grep -c DoubleDummyTricks "$work/out.pbn" | xargs printf 'analysed games in the pbn output: %s\n'

s=$(best "${solver[@]}")
printf '%-34s %8.2f s\n' "solver alone ($boards deals)" "$s"
for name in dd_pbn dd_text pbn text; do
  declare -n runs=$name
  t=$(best "${runs[@]}")
  case $name in
    dd_*) printf '%-34s %8.2f s   beyond the solver: %+.1f%%\n' "boardlark --dd --to ${name#dd_}" "$t" \
            "$(awk -v t="$t" -v s="$s" 'BEGIN { print (t - s) * 100 / s }')" ;;
    *) printf '%-34s %8.2f s\n' "boardlark --to $name" "$t" ;;
  esac
done

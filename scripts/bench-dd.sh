#!/usr/bin/env bash
# Speed of the double-dummy analysis on 200 made-up boards, in one run each:
#   the solver library's batch call (and par) on the same deals, called directly;
#   Boardlark's --dd conversion to pbn and to text;
#   the same conversions without --dd.
# Boardlark's share beyond the solver (dd conversion minus solver alone, over
# solver alone) should stay under 10%. Wall time and processor time (user and
# system, all threads) are both given: on a machine shared with other work the
# wall time of single runs varies by more than that, the processor time much
# less. Each figure is the best of ROUNDS runs (default 3).
# Needs a build configured with the tests and the analysis (./build by default).
set -eu
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages time >/dev/null
build=${BOARDLARK_BUILD:-./build}
boards=${BOARDS:-200}
rounds=${ROUNDS:-3}
cmake --build "$build" --target boardlark boardlark_dd_bench -j2 >/dev/null
bin="$build/src/boardlark"
bench="$build/tests/dd/boardlark_dd_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "wall cpu" seconds of a command.
measure() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >/dev/null
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' "$work/time"
}
best() { sort -g | head -n 1; }

: > "$work/solver"
for name in dd_pbn dd_text pbn text; do : > "$work/$name"; done
for _ in $(seq "$rounds"); do
  measure "$bench" "$boards" "$work/boards.lin" "$work/tables" >> "$work/solver"
  measure "$bin" convert -q --dd --to pbn -o "$work/out.pbn" "$work/boards.lin" >> "$work/dd_pbn"
  measure "$bin" convert -q --dd --to text -o "$work/out.txt" "$work/boards.lin" >> "$work/dd_text"
  measure "$bin" convert -q --to pbn -o "$work/plain.pbn" "$work/boards.lin" >> "$work/pbn"
  measure "$bin" convert -q --to text -o "$work/plain.txt" "$work/boards.lin" >> "$work/text"
done
echo "analysed games in the pbn output: $(grep -c DoubleDummyTricks "$work/out.pbn") of $boards"
sed -n 's/^\[DoubleDummyTricks "\(.*\)"\]\r$/\1/p' "$work/out.pbn" | cmp -s - "$work/tables" \
  && echo "trick tables: the same as the solver's alone" || echo "trick tables: DIFFERENT from the solver's alone"

solverWall=$(cut -d' ' -f1 "$work/solver" | best)
solverCpu=$(cut -d' ' -f2 "$work/solver" | best)
printf '%-30s %9s %9s\n' "" "wall s" "cpu s"
printf '%-30s %9.2f %9.2f\n' "solver alone ($boards deals)" "$solverWall" "$solverCpu"
for name in dd_pbn dd_text pbn text; do
  wall=$(cut -d' ' -f1 "$work/$name" | best)
  cpu=$(cut -d' ' -f2 "$work/$name" | best)
  case $name in
    dd_*) printf '%-30s %9.2f %9.2f   beyond the solver: wall %+.1f%%, cpu %+.1f%%\n' \
            "boardlark --dd --to ${name#dd_}" "$wall" "$cpu" \
            "$(awk -v t="$wall" -v s="$solverWall" 'BEGIN { print (t - s) * 100 / s }')" \
            "$(awk -v t="$cpu" -v s="$solverCpu" 'BEGIN { print (t - s) * 100 / s }')" ;;
    *) printf '%-30s %9.2f %9.2f\n' "boardlark --to $name" "$wall" "$cpu" ;;
  esac
done

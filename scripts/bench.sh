#!/usr/bin/env bash
# Speed and memory of whole conversions on large made-up inputs:
#   a 50 MB single line (one board followed by millions of play items),
#   100,000 boards of a two-room match, and a 50 MB single-hand record.
# Prints wall time and peak memory for each output kind. Needs a built ./build.
set -eu  # no pipefail: "yes | head" ends yes with SIGPIPE
cd "$(dirname "$0")/.."
[ -x /usr/bin/time ] || apt-get install -y -qq time >/dev/null
bin=${BOARDLARK_BIN:-./build/src/boardlark}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deal='md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,'
{ printf 'qx|o1|%s|sv|n|mb|1S|mb|p|mb|2S|mb|p|mb|p|mb|p|pg||' "$deal"
  yes 'pc|S2|' | head -n 8500000 | tr -d '\n'; } > "$work/long_line.lin"
{ printf 'vg|Bench,Site,I,1,100000,A,0,B,0|\r\nrs|'
  yes '4SN=,3NE-1' | head -n 50000 | tr '\n' ','; printf '|\r\npn|a,b,c,d,e,f,g,h|\r\n'
  seq 1 50000 | awk -v d="$deal" '{
    for (r = 0; r < 2; r++) printf "qx|%s%d|st||%s|sv|n|mb|1S|mb|p|mb|2S|mb|p|mb|p|mb|p|pg||pc|D3|pc|D2|pc|D5|pc|DA|pg||mc|9|\r\n", (r ? "c" : "o"), $1, d }'
} > "$work/many_boards.lin"
{ printf 'pn|a,b,c,d|st||%s|rh||ah|Board 5|sv|o|mb|1S|mb|p|mb|p|mb|p|pg||' "$deal"
  yes 'pc|SA|pc|S2|pc|S3|pc|S4|pg||' | head -n 1800000 | tr -d '\n'; } > "$work/single_hand.lin"

ls -l "$work"
for input in long_line many_boards single_hand; do
  for kind in text pbn df fullhand tourney teach; do
    extra=()
    case $kind in text|fullhand) extra=(--play) ;; esac
    /usr/bin/time -f "$input $kind ${extra[*]}: %e s, %M KB peak" \
      "$bin" convert -q --to "$kind" "${extra[@]}" -o "$work/out" "$work/$input.lin" 2>&1 \
      || echo "$input $kind failed"
  done
done

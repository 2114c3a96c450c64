#!/usr/bin/env bash
# Speed and memory of whole conversions, measured as a user would, on inputs
# the script makes itself:
#   match-8M, match-80M  a two-room match (random deals, varied auctions with
#                        alerts, the whole play, claims), about 400 bytes a board line
#   play-5M, play-50M    one board followed by a single line of play items
#   calls-5M, calls-50M  one board whose auction is a single line of calls
# For each input the floor is measured in the same run: `wc -l` and
# `cat >/dev/null` on the same (cached) file. Each conversion is shown as its
# time, its ratio to `wc -l` and its peak memory (/usr/bin/time %M). Times are
# the best of RUNS runs (default 3).
#   scripts/bench.sh [SHAPE ...]      shapes: match play calls (default: all)
# Needs a Release build in ./build-rel (or BOARDLARK_BIN).
set -eu  # no pipefail: "yes | head" ends yes with SIGPIPE
cd "$(dirname "$0")/.."
[ -x /usr/bin/time ] || apt-get install -y -qq time >/dev/null
bin=$(realpath "${BOARDLARK_BIN:-./build-rel/src/boardlark}")
runs=${RUNS:-3}
work=${BENCH_DIR:-$(mktemp -d)}
[ -n "${BENCH_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(match play calls)

# A two-room match of `boards` boards: each board dealt at random, bid to one
# of a few contracts (some with alerts) and played out card by card.
make_match() {
  local boards=$1 out=$2
  [ -s "$out" ] && return
  awk -v boards="$boards" 'BEGIN {
    srand(7); split("S H D C", suits, " "); split("A K Q J T 9 8 7 6 5 4 3 2", ranks, " ")
    split("1S|mb|p|mb|2S|mb|p|mb|4S|mb|p|mb|p|mb|p;1N!|an|15-17|mb|p|mb|3N|mb|p|mb|p|mb|p;p|mb|1H|mb|d|mb|2H|mb|2S|mb|3H|mb|p|mb|p|mb|p;1C|mb|1D|mb|1H|mb|2D|mb|2N|mb|p|mb|3N|mb|p|mb|p|mb|p;2C!|an|strong|mb|p|mb|2D!|an|waiting|mb|p|mb|2H|mb|p|mb|4H|mb|p|mb|p|mb|p|mb|p", auctions, ";")
    split("4SN=,4SN-1,3NS+1,2HE=,3NS=,4HN-2,3HE-1,3NN+2", results, ",")
    printf "vg|Bench Teams,Round 1,I,1,%d,Home Team,0,Visiting Team,0|\r\nrs|", boards
    for (b = 1; b <= boards; b++) printf "%s%s,%s", (b > 1 ? "," : ""), results[b % 8 + 1], results[(b + 3) % 8 + 1]
    printf "|\r\npn|north1,east1,south1,west1,north2,east2,south2,west2|\r\n"
    for (b = 1; b <= boards; b++) {
      for (i = 0; i < 52; i++) deck[i] = i
      for (i = 51; i > 0; i--) { j = int(rand() * (i + 1)); t = deck[i]; deck[i] = deck[j]; deck[j] = t }
      deal = ""
      for (h = 0; h < 3; h++) {
        hand = ""
        for (s = 0; s < 4; s++) {
          hand = hand suits[s + 1]
          for (r = 0; r < 13; r++) for (k = 0; k < 13; k++) if (deck[h * 13 + k] == s * 13 + r) hand = hand ranks[r + 1]
        }
        deal = deal hand ","
      }
      play = ""
      for (t = 0; t < 13; t++) {
        play = play "pg||"
        for (h = 0; h < 4; h++) { c = deck[h * 13 + t]; play = play "pc|" suits[int(c / 13) + 1] ranks[c % 13 + 1] "|" }
      }
      for (room = 0; room < 2; room++)
        printf "qx|%s%d,BOARD %d|st||md|%d%s|sv|%s|mb|%s|%spg||mc|%d|\r\n", (room ? "c" : "o"), b, b, (b % 4) + 1, deal,
               substr("onebeboneb0nebo0ne", (b % 16) + 1, 1), auctions[(b + room) % 5 + 1], play, 7 + (b % 5)
    }
  }' > "$out"
}

# One board, then `count` copies of item on a single line.
make_line() {
  local item=$1 count=$2 out=$3
  [ -s "$out" ] && return
  { printf 'qx|o1|md|3S94HQ8764DKT6CK97,SJT532HT9DQJ8CAJ8,SAK8HA53DA932CQT6,|sv|n|mb|1S|mb|p|mb|2S|mb|p|'
    yes "$item" | head -n "$count" | tr -d '\n'; printf '\r\n'; } > "$out"
}

# best_of N CMD...: the shortest wall time in seconds; the peak memory (KB) of
# that run goes to $work/peak.
best_of() {
  local n=$1 best="" t0 t1 t kb; shift
  for ((r = 0; r < n; r++)); do
    t0=$(date +%s%N)
    /usr/bin/time -o "$work/peak.run" -f %M "$@" >/dev/null 2>&1 || true
    t1=$(date +%s%N)
    kb=$(tail -n 1 "$work/peak.run")
    t=$(( (t1 - t0) / 1000 ))
    if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; echo "$kb" >"$work/peak"; fi
  done
  awk -v us="$best" 'BEGIN { printf "%.3f", us / 1e6 }'
}

# bench NAME FILE KIND...: floors, then every conversion of FILE.
bench() {
  local name=$1 file=$2; shift 2
  cat "$file" >/dev/null  # into the page cache
  local size wc cat
  size=$(stat -c %s "$file")
  wc=$(best_of 5 wc -l "$file"); cat=$(best_of 5 sh -c 'cat "$1" >/dev/null' - "$file")
  printf '\n%s (%.1f MB): wc -l %s s, cat >/dev/null %s s\n' "$name" "$(echo "$size" | awk '{print $1 / 1e6}')" "$wc" "$cat"
  printf '  %-16s %9s %9s %9s %10s\n' kind seconds "x wc -l" "x cat" "peak MB"
  for choice in "$@"; do
    local kind=${choice%%+*} extra=()
    [ "$choice" != "$kind" ] && extra=(--play)
    local t peak
    t=$(best_of "$runs" "$bin" convert -q --to "$kind" "${extra[@]}" -o "$work/out" "$file")
    peak=$(cat "$work/peak")
    printf '  %-16s %9s %9.1f %9.1f %10.1f\n' "$choice" "$t" "$(awk -v a="$t" -v b="$wc" 'BEGIN{print a/b}')" \
      "$(awk -v a="$t" -v b="$cat" 'BEGIN{print a/b}')" "$(awk -v k="$peak" 'BEGIN{print k/1024}')"
    echo "$name $choice $t $peak" >>"$work/results"
  done
}

kinds_all=(text+play text pbn df fullhand+play onehand leftdummy rightdummy partners-ns partners-ew tourney teach)
kinds_line=(text+play pbn df fullhand+play tourney)
: >"$work/results"
for shape in "${shapes[@]}"; do
  case $shape in
    match)
      make_match 7630 "$work/match-8M.lin"; make_match 76300 "$work/match-80M.lin"
      bench match-8M "$work/match-8M.lin" "${kinds_all[@]}"
      bench match-80M "$work/match-80M.lin" "${kinds_all[@]}" ;;
    play)
      make_line 'pc|S2|' 830000 "$work/play-5M.lin"; make_line 'pc|S2|' 8300000 "$work/play-50M.lin"
      bench play-5M "$work/play-5M.lin" "${kinds_line[@]}"
      bench play-50M "$work/play-50M.lin" "${kinds_line[@]}" ;;
    calls)
      make_line 'mb|p|' 1000000 "$work/calls-5M.lin"; make_line 'mb|p|' 10000000 "$work/calls-50M.lin"
      bench calls-5M "$work/calls-5M.lin" "${kinds_line[@]}"
      bench calls-50M "$work/calls-50M.lin" "${kinds_line[@]}" ;;
    *) echo "unknown shape $shape" >&2; exit 2 ;;
  esac
done

# Growth: time of the large input over time of the small one, per kind.
echo
echo "growth (time at 10x the input / time at 1x):"
awk '{ split($1, p, "-"); key = p[1] " " $2; if (p[2] ~ /^(8M|5M)$/) small[key] = $3; else large[key] = $3 }
     END { for (k in large) if (small[k] > 0) printf "  %-24s %5.1f\n", k, large[k] / small[k] }' "$work/results" | sort

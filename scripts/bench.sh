#!/usr/bin/env bash
# Speed and memory of whole conversions, measured as a user would. Each figure
# is printed as a ratio to a floor measured in the same run:
#   match play calls  the six inputs of ../shared/bench/make_bench_inputs.py,
#                     written once into $BENCH_INPUTS (default
#                     /tmp/boardlark-bench-inputs): a realistic two-room match of
#                     8 and 80 MB (about 8.5 short lines a board), one board and a
#                     single line of play of 5 and 50 MB, one board and a single
#                     line of calls of 5 and 50 MB. Floor: `wc -l` and
#                     `cat >/dev/null` on the same (cached) file; each conversion
#                     is its wall time (best of RUNS, default 3), its ratios and
#                     its peak memory (/usr/bin/time %M).
#   startup           one real 4 KB file to PBN: median processor time and peak
#                     memory of 20 runs, beside `cat` of the same file.
#   loop              the real corpus copied ten times, one command per file (a
#                     shell loop) against one command for all of them, beside
#                     the same loop copying each file with `cat` and running
#                     `true` (floors of starting a program per file).
#   dd                --dd on 30 deals listed as open rooms then closed rooms,
#                     against the same 30 deals once (floor: twice the once time).
#   scripts/bench.sh [SHAPE ...]      shapes: match play calls startup loop dd
#                                     (default: all)
# Needs a Release build in ./build-rel (or BOARDLARK_BIN).
set -eu  # no pipefail: a consumer that stops early ends its producer with SIGPIPE
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_packages time >/dev/null
ensure_commands python3:python3 >/dev/null
bin=$(realpath "${BOARDLARK_BIN:-./build-rel/src/boardlark}")
runs=${RUNS:-3}
work=${BENCH_DIR:-$(mktemp -d)}
[ -n "${BENCH_DIR:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
inputs=${BENCH_INPUTS:-/tmp/boardlark-bench-inputs}
corpus=../shared/corpus/real
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(match play calls startup loop dd)

# The six inputs, made once: the maker writes the same bytes every time.
make_inputs() {
  local name
  for name in match-8M match-80M play-5M play-50M calls-5M calls-50M; do
    [ -s "$inputs/$name.lin" ] || { python3 ../shared/bench/make_bench_inputs.py "$inputs" >/dev/null; return; }
  done
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

# best_of N CMD...: the shortest wall time in seconds; the peak memory (KB) of
# that run goes to $work/peak. With $fresh set, that file is removed before
# each run (outside the timing): a conversion writes a new output, as a first
# run does; over an existing file it would also wait for the disk, since the
# new text is flushed to it before it replaces the old (see Reliability).
best_of() {
  local n=$1 best="" t0 t1 t kb; shift
  for ((r = 0; r < n; r++)); do
    [ -z "${fresh:-}" ] || rm -f "$fresh"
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
    t=$(fresh=$work/out best_of "$runs" "$bin" convert -q --to "$kind" "${extra[@]}" -o "$work/out" "$file")
    peak=$(cat "$work/peak")
    printf '  %-16s %9s %9.1f %9.1f %10.1f\n' "$choice" "$t" "$(awk -v a="$t" -v b="$wc" 'BEGIN{print a/b}')" \
      "$(awk -v a="$t" -v b="$cat" 'BEGIN{print a/b}')" "$(awk -v k="$peak" 'BEGIN{print k/1024}')"
    echo "$name $choice $t $peak" >>"$work/results"
  done
  # The same first kind again over the output the run before left: the new
  # text is flushed to the disk before it replaces the old one.
  local first=${1%%+*} firstExtra=()
  [ "$1" != "$first" ] && firstExtra=(--play)
  local replaced
  replaced=$(best_of "$runs" "$bin" convert -q --to "$first" "${firstExtra[@]}" -o "$work/out" "$file")
  printf '  %-16s %9s %9.1f %9.1f   (over an existing output: flushed, then renamed over it)\n' "$1" "$replaced" \
    "$(awk -v a="$replaced" -v b="$wc" 'BEGIN{print a/b}')" "$(awk -v a="$replaced" -v b="$cat" 'BEGIN{print a/b}')"
}

# cpu_median N CMD...: the median processor time (user + system, seconds, as
# the kernel counts it for the child) and the median peak memory (KB) of N
# runs. The peak comes from /usr/bin/time, whose child is forked from a small
# process: a child that Python starts counts Python's own memory as its peak.
cpu_median() {
  python3 - "$work/peak.run" "$@" <<'PY'
import os, statistics, subprocess, sys
peak_file, n, cmd = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
cpu, peak = [], []
with open(os.devnull, "wb") as null:
    for _ in range(n):
        child = subprocess.Popen(cmd, stdout=null, stderr=null)
        _, _, usage = os.wait4(child.pid, 0)
        cpu.append(usage.ru_utime + usage.ru_stime)
        subprocess.run(["/usr/bin/time", "-o", peak_file, "-f", "%M"] + cmd, stdout=null, stderr=null)
        peak.append(int(open(peak_file).read().split()[-1]))
print(f"{statistics.median(cpu):.4f} {statistics.median(peak):.0f}")
PY
}

# One real small file converted to PBN, beside cat of it.
bench_startup() {
  local file=$corpus/ab_3hands_names.lin cat_figures run_figures
  cat_figures=$(cpu_median 20 cat "$file")
  run_figures=$(cpu_median 20 "$bin" convert -q --to pbn -o "$work/startup.pbn" "$file")
  set -- $cat_figures $run_figures
  printf '\nstart-up: %s (%d bytes), median of 20 runs\n' "$(basename "$file")" "$(stat -c %s "$file")"
  printf '  %-24s %12s %10s\n' command "cpu seconds" "peak MB"
  printf '  %-24s %12s %10.1f\n' cat "$1" "$(awk -v k="$2" 'BEGIN { print k / 1024 }')"
  printf '  %-24s %12s %10.1f   %s x cat\n' "convert --to pbn" "$3" "$(awk -v k="$4" 'BEGIN { print k / 1024 }')" \
    "$(ratio "$3" "$1")"
}

# The real corpus copied ten times: one command per file against one for all.
bench_loop() {
  local dir=$work/loop copies files one loop
  rm -rf "$dir"; mkdir -p "$dir"
  for copies in 0 1 2 3 4 5 6 7 8 9; do
    for f in "$corpus"/*.lin; do cp "$f" "$dir/$copies-$(basename "$f")"; done
  done
  files=("$dir"/*.lin)
  one=$(best_of "$runs" "$bin" convert -q --to pbn "${files[@]}")
  rm -f "$dir"/*.pbn
  loop=$(best_of 1 sh -c 'for f in "$@"; do "$0" convert -q --to pbn "$f" || true; done' "$bin" "${files[@]}")
  # Floors: the same shell loop starting `cat` to copy each file into a new
  # file beside it (a program started, a file read, a file made), and starting
  # `true`: what any program started once a file costs on this machine.
  catloop=$(best_of 1 sh -c 'for f in "$@"; do cat "$f" >"${f%.lin}.copy"; done' - "${files[@]}")
  rm -f "$dir"/*.copy
  trueloop=$(best_of 1 sh -c 'for f in "$@"; do /bin/true; done' - "${files[@]}")
  printf '\nper-file loop: %d real files (the corpus ten times) to PBN\n' "${#files[@]}"
  printf '  one command for all: %s s\n  one command per file: %s s   %s x one command\n' "$one" "$loop" \
    "$(ratio "$loop" "$one")"
  printf '  floors: a loop of cat %s s (%s x one command), of true %s s; boardlark loop %s x the cat loop\n' \
    "$catloop" "$(ratio "$catloop" "$one")" "$trueloop" "$(ratio "$loop" "$catloop")"
}

# 30 random deals, as open rooms only, and as open rooms then closed rooms.
make_dd_match() {
  python3 - "$work" <<'PY'
import random, sys
rng = random.Random(18)
order = "AKQJT98765432"
boards = []
for number in range(1, 31):
    cards = [suit + rank for suit in "SHDC" for rank in order]
    rng.shuffle(cards)
    hands = []
    for hand in range(3):
        held = cards[hand * 13:hand * 13 + 13]
        hands.append("".join(suit + "".join(sorted((c[1] for c in held if c[0] == suit), key=order.index))
                             for suit in "SHDC"))
    boards.append((number, f"{(number - 1) % 4 + 1}{hands[0]},{hands[1]},{hands[2]},"))
def board(room, number, deal):
    return f"qx|{room}{number}|md|{deal}|sv|o|mb|p|mb|p|mb|p|mb|p|pg||\r\n"
with open(sys.argv[1] + "/dd-once.lin", "w", newline="") as f:
    f.writelines(board("o", n, d) for n, d in boards)
with open(sys.argv[1] + "/dd-rooms.lin", "w", newline="") as f:
    f.writelines(board(room, n, d) for room in "oc" for n, d in boards)
PY
}

# timed NAME CMD...: "wall-seconds processor-seconds" of one run of CMD.
timed() {
  /usr/bin/time -o "$work/time.run" -f "%e %U %S" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%s %.2f", $1, $2 + $3 }' "$work/time.run"
}

# Wall time shows what a user waits for; processor time (all the solver's
# threads together) shows the work done, and holds when other work shares the
# machine.
bench_dd() {
  make_dd_match
  local once rooms
  once=$(timed "$bin" convert -q --dd --to pbn -o "$work/dd-once.pbn" "$work/dd-once.lin")
  rooms=$(timed "$bin" convert -q --dd --to pbn -o "$work/dd-rooms.pbn" "$work/dd-rooms.lin")
  set -- $once $rooms
  printf '\n--dd on 30 deals       %12s %16s\n' "wall seconds" "processor seconds"
  printf '  once                 %12s %16s\n' "$1" "$2"
  printf '  open then closed     %12s %16s\n' "$3" "$4"
  printf '  x twice the once     %12s %16s\n' "$(awk -v a="$3" -v b="$1" 'BEGIN { printf "%.2f", a / (2 * b) }')" \
    "$(awk -v a="$4" -v b="$2" 'BEGIN { printf "%.2f", a / (2 * b) }')"
}

kinds_all=(text+play text pbn+play pbn df fullhand+play onehand leftdummy rightdummy partners-ns partners-ew tourney teach)
kinds_line=(text+play pbn+play pbn df fullhand+play tourney)
: >"$work/results"
for shape in "${shapes[@]}"; do
  case $shape in
    match|play|calls)
      make_inputs
      local_kinds=("${kinds_line[@]}")
      [ "$shape" = match ] && local_kinds=("${kinds_all[@]}")
      small=5M large=50M
      [ "$shape" = match ] && small=8M large=80M
      bench "$shape-$small" "$inputs/$shape-$small.lin" "${local_kinds[@]}"
      bench "$shape-$large" "$inputs/$shape-$large.lin" "${local_kinds[@]}" ;;
    startup) bench_startup ;;
    loop) bench_loop ;;
    dd) bench_dd ;;
    *) echo "unknown shape $shape" >&2; exit 2 ;;
  esac
done

# Growth: time of the large input over time of the small one, per kind.
if [ -s "$work/results" ]; then
  echo
  echo "growth (time at 10x the input / time at 1x):"
  awk '{ split($1, p, "-"); key = p[1] " " $2; if (p[2] ~ /^(8M|5M)$/) small[key] = $3; else large[key] = $3 }
       END { for (k in large) if (small[k] > 0) printf "  %-24s %5.1f\n", k, large[k] / small[k] }' "$work/results" | sort
fi

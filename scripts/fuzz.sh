#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS [TARGET...]]
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz and runs each (or the TARGETs named: convert, verify, play_merge,
# single_hand, link, dd_input) for SECONDS (default 60). Seeds come from the real
# lin files beside the repository (../shared/corpus, or $BOARDLARK_CORPUS), the
# samples and every input a fuzz run ever found (tests/fixtures/fuzz). What a
# run finds lands in build-fuzz/findings/TARGET/; the exit status is 1 then.
# An input that takes over 5 s ($BOARDLARK_FUZZ_TIMEOUT) is a fault: no step of
# a conversion may be worse than linear.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
build=${BOARDLARK_FUZZ_BUILD:-$root/build-fuzz}
corpus_root=${BOARDLARK_CORPUS:-$root/../shared/corpus}
all_targets=(convert verify play_merge single_hand link dd_input)
shift || true
targets=("${@:-${all_targets[@]}}")

# Several runs may start at once (one a target): one builds, the others wait.
mkdir -p "$build"
(
  flock 9
  if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DBOARDLARK_FUZZ=ON -DBOARDLARK_WITH_WINDOW=OFF -DBOARDLARK_BUILD_TESTS=OFF >/dev/null
  fi
  cmake --build "$build" -j"${BOARDLARK_FUZZ_JOBS:-2}" --target "${all_targets[@]/#/fuzz_}" >/dev/null
) 9>"$build/.build-lock"

# Real lin files (the pbn folder holds no lin) and the samples.
lin_seeds() {
  find "$corpus_root" -path '*/pbn' -prune -o -type f -iname '*.lin' -print 2>/dev/null || true
  find "$root/samples" -type f -iname '*.lin' -print
}

# The conversion and double-dummy targets read their options from the first two
# bytes: each seed file goes in twice, as text with play (the notes on, through
# standard input and output) and under one more choice of options. The link
# target gets each file's first line as a link too.
make_seeds() {
  local target=$1 dir=$2 n=0
  rm -rf "$dir" && mkdir -p "$dir"
  while IFS= read -r file; do
    n=$((n + 1))
    if [ "$target" = convert ] || [ "$target" = dd_input ]; then
      { printf '\x2c\x03'; cat "$file"; } >"$dir/$n-play"
      { printf "\\x$(printf '%02x' $(((n * 37) % 256)))\\x$(printf '%02x' $(((n * 11) % 16)))"; cat "$file"; } >"$dir/$n-mixed"
    elif [ "$target" = link ]; then
      cp "$file" "$dir/$n"
      { printf 'https://www.bridgebase.com/tools/handviewer.html?lin='; head -n 1 "$file"; } >"$dir/$n-link"
    else
      cp "$file" "$dir/$n"
    fi
  done < <(lin_seeds)
  if [ -d "$root/tests/fixtures/fuzz/$target" ]; then
    cp "$root/tests/fixtures/fuzz/$target/"* "$dir/" 2>/dev/null || true
  fi
}

scratch=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/boardlark-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
for target in "${targets[@]}"; do
  seeds="$build/seeds/$target"
  work="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$work" "$findings"
  make_seeds "$target" "$seeds"
  log="$build/logs/$target.log"
  mkdir -p "$(dirname "$log")"
  # A small quarantine: recycling a large one on a busy machine can stall a run
  # for seconds, which would pass for a hang.
  if TMPDIR=$scratch ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/fuzz/fuzz_$target" -max_len=32768 -timeout="${BOARDLARK_FUZZ_TIMEOUT:-5}" \
      -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -max_total_time="$seconds" -print_final_stats=1 -dict="$root/fuzz/lin.dict" \
      -artifact_prefix="$findings/" "$work" "$seeds" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz_$target: $runs executions in ${seconds}s, nothing found"
  else
    status=1
    echo "fuzz_$target: FAULT FOUND (see $log and $findings)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|broken promise|.*runtime error)' "$log" | head -5 || true
  fi
done
exit $status

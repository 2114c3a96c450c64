#!/usr/bin/env bash
# Figures of the browser edition: page weight, time to the first conversion,
# the 8 MB match against the native program in the same run, the worker's peak
# memory on the 80 MB match. Needs build/src/boardlark and the built pages.
#   bash scripts/bench-web.sh [BENCH_FOLDER]
#   BENCH_WEB_BOARDS=3 bash scripts/bench-web.sh   only the Boards view on the 80 MB
#                                     match, three times, each beside the converter
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
ensure_commands python3:python3 npm:npm
bench=${1:-build/bench-inputs}
[ -f "$bench/match-80M.lin" ] || python3 ../shared/bench/make_bench_inputs.py "$bench"
pages=(build-web/boardlark.html)
[ -f build-web/boardlark-dd.html ] && pages+=(build-web/boardlark-dd.html)
(cd web && npm ci --no-audit --no-fund --loglevel=error)
node web/tests/bench_page.js build/src/boardlark "$bench" ../shared/corpus/real/ab_84_boards.lin "${pages[@]}"

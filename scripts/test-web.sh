#!/usr/bin/env bash
# Tests the browser edition against the native program (built in build/ first):
# the WebAssembly core in node over every real file and fixture, every kind,
# seat and play choice (and the page with the solver on --dd), the Boards
# view's boards against the JSON kind's document, then the page
# itself in headless chromium.
#   bash scripts/test-web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
native=build/src/boardlark
[ -x "$native" ] || { echo "test-web: build $native first" >&2; exit 1; }
. scripts/packages.sh
ensure_commands chromium:chromium npm:npm
BOARDLARK_WEB_DD=1 bash scripts/build-web.sh
(cd web && npm ci --no-audit --no-fund --loglevel=error)

inputs=$(find ../shared/corpus -type f \( -name '*.lin' -o -name '*.pbn' \) | sort; find tests/fixtures -type f | sort)
# shellcheck disable=SC2086
node web/tests/core_vs_native.js "$native" build-web/boardlark-core.js $inputs
# The Boards view's boards, each written again alone, against the whole JSON document.
# shellcheck disable=SC2086
node web/tests/board_shelf.js build-web/boardlark-core.js $inputs
# With the solver (about two seconds a deal): the kinds that take the analysis,
# with --dd, over real files of few deals: complete, unfinished, passed out, empty.
node web/tests/core_vs_native.js "$native" build-web/boardlark-core-dd.js \
  ../shared/corpus/real/{ab_one_board,bs_unfinished_auction,ab_passed_out,ab_empty_deal_one,bb_single}.lin
node web/tests/page_test.js "$native" build-web/boardlark.html ../shared/corpus docs/web.png build-web/boardlark-dd.html

#!/usr/bin/env bash
# The layering check refuses an include that the including library does not
# link, sideways as well as upward: each case plants one include in a copy of
# src/ and expects exactly the check's one line about it.
set -u
project=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# plant FILE HEADER EXPECTED: FILE (under src/) gets '#include "HEADER"' as its
# first line; the check must fail with EXPECTED as its whole output.
plant() {
  local file=$1 header=$2 expected=$3 output status
  rm -rf "$work/src"; cp -r "$project/src" "$work/src"
  sed -i "1i #include \"$header\"" "$work/src/$file"
  output=$(bash "$project/scripts/check-layers.sh" "$work/src"); status=$?
  if [ $status = 1 ] && [ "$output" = "$expected" ]; then
    echo "ok: $file includes $header: refused"
  else
    echo "FAIL: $file includes $header: exit $status, output:"; echo "$output"
    failures=$((failures + 1))
  fi
}

plant lin/prepass.cpp verify/deal_verifier.h \
  "src/lin/prepass.cpp:1: lin includes verify, which boardlark_lin does not link"
plant link/link_decoder.cpp rules/contract.h \
  "src/link/link_decoder.cpp:1: link includes rules, which boardlark_link does not link"
plant base/errors.cpp lin/prepass.h \
  "src/base/errors.cpp:1: base includes lin, which boardlark_base does not link"
plant window/prompts.cpp cli/command_line.h \
  "src/window/prompts.cpp:1: window includes cli, which boardlark_window does not link"

output=$(bash "$project/scripts/check-layers.sh" "$project/src") ||
  { echo "FAIL: the project's own tree: $output"; failures=$((failures + 1)); }
[ $failures = 0 ] && echo "4 planted includes refused, the tree itself holds"
exit $((failures > 0))

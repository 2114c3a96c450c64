#!/usr/bin/env bash
# The conversion and verification steps of the run command, on the bundled
# sample match: the text listing with play, then tournament lin, then the
# tournament file verified. Usage: sample-steps.sh BOARDLARK_BINARY WORK_FOLDER
# The work folder is emptied first, so every run starts from the same place.
set -euo pipefail
bin=$1
work=$2
sample="$(dirname "$0")/../samples/match.lin"

rm -rf "$work"
mkdir -p "$work"
cp "$sample" "$work/match.lin"
cd "$work"

echo "== boardlark convert --to text --play -o - match.lin"
"$bin" convert --to text --play -o - match.lin
echo
echo "== boardlark convert --to tourney match.lin"
"$bin" convert --to tourney match.lin
cat match_Tourney.lin
echo
echo "== boardlark verify match_Tourney.lin"
"$bin" verify match_Tourney.lin

#!/usr/bin/env bash
# Builds a private MIME database from the lin file type alone and checks that
# it names lin files by their ending and by their first item.
set -eu
definition=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
database=$root/mime
xmllint --noout "$definition"
mkdir -p "$database/packages"
cp "$definition" "$database/packages/boardlark.xml"
errors=$(XDG_DATA_HOME=$root update-mime-database "$database" 2>&1)
[ -z "$errors" ] || { echo "$errors"; exit 1; }
grep -qx '50:application/x-bbo-lin:\*.lin' "$database/globs2" || { echo "no glob *.lin"; cat "$database/globs2"; exit 1; }
grep -qx 'application/x-bbo-lin text/plain' "$database/subclasses" || { echo "not a kind of text/plain"; exit 1; }
for item in vg pn qx md; do
  grep -aq "$item|" "$database/magic" || { echo "no magic for $item|"; exit 1; }
done

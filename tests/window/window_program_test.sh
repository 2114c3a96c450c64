#!/usr/bin/env bash
# The command line and the window are two programs: the command line links no
# Qt library, and starts the window's program found beside it, without
# arguments and for 'boardlark window FILE...', with the files as its arguments.
set -eu
boardlark=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

if ldd "$boardlark" | grep -i 'libQt'; then fail "boardlark links Qt"; fi
[ -x "$(dirname "$boardlark")/boardlark-window" ] || fail "no boardlark-window beside $boardlark"

# The real window: the same process goes on as boardlark-window, and stays up.
mkdir -m 700 "$work/runtime" "$work/config"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  "$boardlark" window "$work/none.lin" >"$work/window.log" 2>&1 &
pid=$!
window=$(cd "$(dirname "$boardlark")" && pwd)/boardlark-window
for _ in $(seq 100); do
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$window" ] && break
  sleep 0.1
done
sleep 1
running=$(readlink "/proc/$pid/exe" 2>/dev/null || true)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ "$running" = "$window" ] || fail "boardlark window FILE: the window's program did not stay up: $(cat "$work/window.log")"

# A stand-in for the window's program that writes down how it was started.
cp "$boardlark" "$work/boardlark"
cat >"$work/boardlark-window" <<'STUB'
#!/bin/sh
printf '%s\n' "$0" "$@" >"$(dirname "$0")/started"
STUB
chmod +x "$work/boardlark-window"

"$work/boardlark" window "$work/a b.lin" second.lin
printf '%s\n' "$work/boardlark-window" "$work/a b.lin" second.lin >"$work/expected"
cmp "$work/expected" "$work/started" || fail "boardlark window FILE...: $(cat "$work/started")"

rm "$work/started"
"$work/boardlark"
printf '%s\n' "$work/boardlark-window" >"$work/expected"
cmp "$work/expected" "$work/started" || fail "boardlark without arguments: $(cat "$work/started")"

# The command line itself does not start the window.
"$work/boardlark" --version >/dev/null
rm "$work/started"
"$work/boardlark" convert --to tourney -q -o "$work/out.lin" "$(dirname "$0")/../../samples/match.lin" 2>/dev/null || true
[ ! -e "$work/started" ] || fail "convert started the window"

# Without the window's program: a clear error and a failing status.
rm "$work/boardlark-window"
status=0
"$work/boardlark" window "$work/a.lin" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "missing window: status $status"
grep -q "cannot start the window: $work/boardlark-window: No such file or directory (the window is not installed beside the command line)" "$work/err" \
  || fail "missing window: $(cat "$work/err")"
echo ok

#!/usr/bin/env bash
# Sources the bash completion as bash-completion would and asks it what it
# offers at a few points of a command line.
set -u
completion=$1
source "$completion"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir rounds
touch monday.lin TUESDAY.LIN notes.txt
failures=0

# expect "WORDS BEFORE THE CURSOR" "EXPECTED OFFERS, SORTED" -- the last word is completed.
expect() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _boardlark
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    if [[ "${got% }" != "$2" ]]; then
        echo "after '$1': expected '$2', got '${got% }'"
        failures=$((failures + 1))
    fi
}

expect "boardlark " "--help --version -h convert verify window"
expect "boardlark con" "convert"
expect "boardlark convert --to p" "partners-ew partners-ns pbn"
expect "boardlark convert --to text --rotate n" "north"
expect "boardlark convert --no-" "--no-courier"
expect "boardlark convert --not" "--notes"
expect "boardlark convert --to pbn " "TUESDAY.LIN monday.lin rounds"
expect "boardlark convert -o no" "notes.txt"
expect "boardlark verify m" "monday.lin"
expect "boardlark window --h" "--help"
exit $((failures > 0))

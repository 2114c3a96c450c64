#!/usr/bin/env bash
# The manual page is formatted without a complaint from man or groff.
set -eu
page=$1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
MANWIDTH=80 man -l "$page" | grep -q 'EXIT STATUS'

#!/bin/sh
# Every man page passes groff's checks (groff -ww -z), renders through man -l
# without a warning, with the version filled in, and has no line that starts
# with "'", which roff would take as a request and drop.
#
# Usage: man_test.sh MAN_DIR VERSION
set -eu
dir=${1:?usage: man_test.sh MAN_DIR VERSION}
version=${2:?usage: man_test.sh MAN_DIR VERSION}
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT INT TERM
status=0
for page in "$dir"/*.[1-9]; do
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 timeout 30 man --warnings=w -l "$page" 2>"$errors") || {
    echo "FAIL: man -l $page failed"; status=1; }
  if [ -s "$errors" ]; then
    echo "FAIL: $page: warnings:"; cat "$errors"; status=1
  fi
  printf '%s\n' "$out" | grep -q '^NAME' || { echo "FAIL: $page has no NAME section"; status=1; }
  printf '%s\n' "$out" | grep -qF "Tavlo $version" || { echo "FAIL: $page does not show Tavlo $version"; status=1; }
  if printf '%s\n' "$out" | grep -q '@[A-Z_]*@'; then echo "FAIL: $page holds a placeholder"; status=1; fi
  if ! timeout 30 groff -ww -z -man "$page" 2>"$errors" || [ -s "$errors" ]; then
    echo "FAIL: groff -ww -z $page:"; cat "$errors"; status=1
  fi
  # A request is "." or "'" and a name; one with no name, or a name roff
  # does not know, drops the line without a word.
  if grep -n "^'" "$page"; then echo "FAIL: $page: a line starts with ', which roff drops (write \\&' instead)"; status=1; fi
done
[ "$status" = 0 ] && echo "man pages: passed"
exit "$status"

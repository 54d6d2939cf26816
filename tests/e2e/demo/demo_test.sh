#!/bin/sh
# End to end: the demo installation that `make demo` starts, driven in a
# private tmux server of 80 x 25. It opens a sub-menu, runs a real program
# with parameters and a pause, comes back to the same sub-menu, changes an
# entry's text there with the menu editor (Alt-C), sees it in the shell right
# after, and leaves.
#
# Usage: demo_test.sh BUILD_DIR
set -eu

build=$(cd "${1:?usage: demo_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
for program in tavmenu tavsetup tavloop tavcmd TAVPICK.EXE TAVEDIT.EXE; do
  [ -x "$build/bin/$program" ] || { echo "FAIL: $build/bin/$program is not built"; exit 1; }
done
command -v tmux >/dev/null || { echo "FAIL: no tmux"; exit 1; }
export TERM="${TERM:-xterm}"

work=$(mktemp -d /tmp/tvdemo.XXXXXX)    # short: the path is typed into a 28-column field
socket="tavlo-demo-test-$$"
pane=demo
. "$root/tests/e2e/pane.sh"
cleanup() { tmux_ kill-server 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

title_is() {  # the menu title on row 8
  screen | sed -n 8p | grep -qF -- "$1" || fail "row 8 does not show the title \"$1\""
}

# The installation, as make demo prepares it.
timeout 120 "$root/dist/demo.sh" --prepare --demo-dir "$work/demo" "$build" >/dev/null ||
  fail "dist/demo.sh --prepare failed"
[ "$(ls "$work/demo/MENUS" | wc -l)" -eq 4 ] || fail "MENUS does not hold the four menu files"
[ "$(stat -c %a "$work/demo/TEMP")" = 700 ] || fail "TEMP is not private to the user"
[ -x "$work/demo/TEMP/TAVEDIT.EXE" ] || fail "TEMP does not give the demo user the menu editor"
[ "$(stat -c %s "$work/demo/TAVLOOP.COM")" -eq 3295 ] || fail "TAVLOOP.COM is not the 3,295-byte launcher"
grep -qF "Tavlo Demo Installation" "$work/demo/TAVLOOP.COM" || fail "TAVLOOP.COM lacks the first header line"

mkdir "$work/probe"
: > "$work/probe/tavlo-probe-file"

tmux_ new-session -d -s demo -x 80 -y 25 "timeout --foreground 120 '$work/demo/tavlo'; echo DEMO-ENDED \$?; sleep 60"
wait_for "Tavlo Demo Installation" 20
wait_for "A. System Tools"
title_is "Main Menu"

tmux_ send-keys -t demo A
wait_for "D. List a Folder"
title_is "System Tools"

tmux_ send-keys -t demo D
wait_for "Folder to list"
tmux_ send-keys -t demo -l "$work/probe"
tmux_ send-keys -t demo Enter
wait_for "tavlo-probe-file" 20
wait_for "Strike a key to return to the menu..."

tmux_ send-keys -t demo Space
wait_for "D. List a Folder" 20
title_is "System Tools"
[ ! -e "$work/demo/TEMP/\$PAUSE\$.FIL" ] || fail "the pause marker is still there after the pause"

# The editor opens the menu on screen; a text changed and saved there is in
# the shell as soon as it is back.
tmux_ send-keys -t demo M-c
wait_for "TAVEDIT: TOOLS.MNU" 20
tmux_ send-keys -t demo d F4
wait_for "[ Entry D ]"
tmux_ send-keys -t demo Tab
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do tmux_ send-keys -t demo BSpace; done
tmux_ send-keys -t demo -l "Show a Folder"
tmux_ send-keys -t demo F2
wait_for "TOOLS.MNU: changes not saved"
tmux_ send-keys -t demo F2
wait_for "Saved"
tmux_ send-keys -t demo Space    # the message goes at the first key, which it takes
wait_for "[F1] Help"
tmux_ send-keys -t demo Escape
wait_for "TAVEDIT: MAIN.MNU"
tmux_ send-keys -t demo Escape
wait_for "D. Show a Folder" 20
title_is "System Tools"

tmux_ send-keys -t demo M-x
wait_for "DEMO-ENDED 0" 20
screen | grep -qF "Returning to DOS..." || fail "the launcher did not say it returns to the prompt"
[ "$(ls -A "$work/demo/TEMP")" = TAVEDIT.EXE ] || fail "hand-off files were left in TEMP: $(ls -A "$work/demo/TEMP")"
echo "demo end to end: passed"

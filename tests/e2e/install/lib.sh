# Shared by the installation tests (sourced): a work folder, a private tmux
# server of 80 x 25, and the whole cycle run from an installed tree the way
# an administrator sets it up: menus compiled with tavmenu, TAVLOOP.COM
# written by tavsetup (the header lines given on its command line, or typed
# in), a configuration file for tavlo-login, a session started by
# tavlo-login, a program run from the menu, the menu back, and the end of
# the session.
#
# The sourcing script sets `name` (for the socket and messages) first.

export TERM=tmux-256color LANG=C.UTF-8
work=$(mktemp -d "/tmp/tv$name.XXXXXX")
socket="tavlo-$name-$$"
pane=main
. "$(dirname "$0")/../pane.sh"
cleanup() { tmux_ kill-server 2>/dev/null || true; [ -z "${session_lock:-}" ] || kill "$session_lock" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT INT TERM

start_pane() {  # sh command: runs in a fresh 80 x 25 pane, bounded by a timeout
  tmux_ kill-session -t "$pane" 2>/dev/null || true
  tmux_ new-session -d -s "$pane" -x 80 -y 25 "timeout --foreground 120 sh -c '$1'; echo PANE-ENDED \$?; sleep 60" ||
    fail "tmux did not start"
}

# tavsetup in dir as a script runs it: the header lines on its command line,
# no terminal (no TERM, no standard input).
write_launcher() {  # bin_dir dir line1 line2
  said=$(cd "$2" && env -u TERM timeout 30 "$1/tavsetup" --line1 "$3" --line2 "$4" </dev/null 2>&1) ||
    fail "tavsetup --line1 --line2 ended with exit code $?: $said"
  [ "$said" = "tavsetup: wrote TAVLOOP.COM" ] || fail "tavsetup said: $said"
  [ "$(stat -c %s "$2/TAVLOOP.COM")" -eq 3295 ] || fail "tavsetup wrote no 3,295-byte TAVLOOP.COM"
}

# tavsetup in dir, both header lines typed in.
type_launcher() {  # bin_dir dir line1 line2
  start_pane "cd \"$2\" && exec \"$1/tavsetup\""
  wait_for "Enter the first header line"
  tmux_ send-keys -t "$pane" -l "$3"
  tmux_ send-keys -t "$pane" Enter
  wait_for "Enter the second header line"
  tmux_ send-keys -t "$pane" -l "$4"
  tmux_ send-keys -t "$pane" Enter
  wait_for "PANE-ENDED 0"
  [ "$(stat -c %s "$2/TAVLOOP.COM")" -eq 3295 ] || fail "tavsetup wrote no 3,295-byte TAVLOOP.COM"
}

# A session through tavlo-login: XDG_RUNTIME_DIR is the test's own, so the
# user's private folder is $work/run/tavlo.
start_session() {  # bin_dir config [extra sh before tavlo-login]
  mkdir -p -m 700 "$work/run"
  start_pane "${3:-true}; cd \"$work\" && XDG_RUNTIME_DIR=\"$work/run\" \"$1/tavlo-login\" --config \"$2\""
}

# The cycle from an installed tree: the installed example menus, a launcher,
# /etc/tavlo.conf as the administrator writes it, and one session of a menu
# administrator that runs the entry "Date and Time", opens the installed
# editor with Alt-C, comes back to the menu and leaves. The session is not
# locked: its user owns the installation (and may be root, whose session
# cannot be locked).
installed_cycle() {  # bin_dir doc_dir
  mkdir -p "$work/srv/menus"
  "$1/tavmenu" compile "$2/examples/menus.toml" "$work/srv/menus" >/dev/null || fail "tavmenu compile failed"
  "$1/tavmenu" check "$work/srv/menus" 2>/dev/null || fail "tavmenu check found errors"
  write_launcher "$1" "$work/srv" "Installed Tavlo" "From the installed files"
  cat > "$work/tavlo.conf" <<END
LAUNCHER=$work/srv/TAVLOOP.COM
MENUS='* $work/srv/menus LOCKED=no'
ADMIN_GROUP=$(id -gn)
END
  start_session "$1" "$work/tavlo.conf"
  wait_for "Installed Tavlo"
  wait_for "D. Date and Time"
  press D
  wait_for "Strike a key to return to the menu..."
  screen | grep -qF "$(date +%Y)" || fail "the program's output (the date) is not on the screen"
  press Space
  wait_for "D. Date and Time"
  press M-c
  wait_for "TAVEDIT: MAIN.MNU"
  press Escape
  wait_gone "TAVEDIT: MAIN.MNU"
  wait_for "TAVPICK Version"
  press M-x
  wait_for "PANE-ENDED 0"
  screen | grep -qF "Returning to DOS..." || fail "the launcher did not end as it should"
}

# Session folders under a root, as launcher sessions leave them: for this
# user and (as root) for nobody, a stale one, one whose session is running
# (its lock held by a waiting flock), and what is no session folder: a
# folder of another name, and a link in a session folder's name.
lay_out_session_folders() {  # root
  uids=$(id -u)
  [ "$(id -u)" = 0 ] && uids="$uids $(id -u nobody)"
  for uid in $uids; do
    private=$1/tmp/tavlo-$uid
    mkdir -p -m 700 "$private/0123ABCD/sub" "$private/89ABCDEF" "$private/notes" "$work/elsewhere-$uid"
    : > "$private/0123ABCD/sub/\$\$MENU\$\$.BAT"
    : > "$work/elsewhere-$uid/kept"
    ln -s "$work/elsewhere-$uid" "$private/FEDCBA98"
    [ "$uid" = "$(id -u)" ] || chown -R "$uid" "$private" "$work/elsewhere-$uid"
  done
  mkdir -p -m 700 "$1/run/user/$(id -u)/tavlo/4567CDEF"
  chmod 755 "$work" "$1" "$1/tmp"  # nobody's way to its folder, as through /tmp
  # The lock's holder is the waiting process itself (no child to outlive a
  # kill), with no output of the test's open.
  ( exec 9<"$1/tmp/tavlo-$(id -u)/89ABCDEF"; flock 9; exec sleep 60 ) >/dev/null 2>&1 &
  session_lock=$!
  tries=50
  while flock -n "$1/tmp/tavlo-$(id -u)/89ABCDEF" true && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$(( tries - 1 )); done
  # A session starting: it holds the private folder's lock while it makes
  # its folder (not yet locked), then locks that and lets the private
  # folder go, as a launcher does.
  runtime=$1/run/user/$(id -u)/tavlo
  mkdir -m 700 "$runtime/ABCD0123"
  ( exec 8<"$runtime"; flock 8; sleep 1; exec 9<"$runtime/ABCD0123"; flock 9; exec 8<&-; exec sleep 60 ) >/dev/null 2>&1 &
  session_start=$!
  tries=50
  while flock -n "$runtime" true && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$(( tries - 1 )); done
}

# After the clean-up: the stale folders gone, the rest kept.
check_session_folders() {  # root
  for uid in $uids; do
    private=$1/tmp/tavlo-$uid
    [ ! -e "$private/0123ABCD" ] || fail "the stale session folder of uid $uid stayed"
    [ -d "$private/89ABCDEF" ] || [ "$uid" != "$(id -u)" ] || fail "the folder of a running session was removed"
    [ -d "$private/notes" ] || fail "a folder that is no session folder was removed"
    [ -f "$work/elsewhere-$uid/kept" ] && [ -L "$private/FEDCBA98" ] || fail "a link in a session folder's name was followed or removed"
  done
  [ ! -e "$1/run/user/$(id -u)/tavlo/4567CDEF" ] || fail "the stale session folder in the runtime folder stayed"
  [ -d "$1/run/user/$(id -u)/tavlo/ABCD0123" ] || fail "the folder of a session that was starting was removed"
  kill "$session_lock" "$session_start" 2>/dev/null || true
}

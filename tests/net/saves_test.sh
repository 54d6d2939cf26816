#!/bin/bash
# Menus on a share while they are saved: a file server, two log-in hosts
# that mount its share with sshfs, 20 menu shells on each that go into the
# sub-menu and back again and again, and the administrator on the first
# log-in host saving both menus 200 times with tavmenu compile. Every
# screen a shell settles on shows one saved version of one menu, whole; no
# shell ever goes back to an older version once it has shown a newer one;
# every save reports success and has arrived on the server's disk when it
# does; and once the saves are done every shell shows the last one.
#
# Usage: saves_test.sh BUILD_DIR
set -u
. "$(dirname "$0")/sessions.sh"
sessions_programs "$1"

SESSIONS=20
SAVES=200

sessions_lab "$SESSIONS"

# The administrator saves version 1 to SAVES, each checked on the server's
# disk as soon as tavmenu says it is done.
(
  trap - EXIT INT TERM HUP
  for v in $(seq 1 "$SAVES"); do
    save_menus login1 "$v" "$LAB_DIR/log/save" || { echo "save $v failed: $(cat "$LAB_DIR/log/save")"; exit 1; }
    got=$(server_versions files)
    [ "$got" = "$v $v" ] || { echo "save $v reported success, but the server holds versions $got"; exit 1; }
  done
) > "$LAB_DIR/log/admin" 2>&1 &
admin=$!

rounds=0
started=$SECONDS
while kill -0 "$admin" 2>/dev/null; do
  round
  rounds=$((rounds + 1))
done
wait "$admin" || lab_fail "$(cat "$LAB_DIR/log/admin")"
saving=$((SECONDS - started))

# Every shell shows the last save once it reads its menus again.
: > "$LAB_DIR/seen.last"
seen_all=$seen
seen=$LAB_DIR/seen.last
round
seen=$seen_all
cat "$LAB_DIR/seen.last" >> "$seen"
awk -v last="$SAVES" '$4 != last || ($3 == "MAIN" && $5 != last) { print "FAIL: " $1 " " $2 " shows " $3 " version " $4 " (title " $5 ") after the last save, " last; bad = 1 }
  END { exit bad }' "$LAB_DIR/seen.last" || exit 1

# No screen went back to an older version, and no title was cut.
awk '$5 == "cut" { print "FAIL: " $1 " " $2 " showed a title cut short (" $0 ")"; bad = 1 }
  { key = $1 " " $2 " " $3; if (key in at && $4 < at[key]) { print "FAIL: " key " showed version " $4 " after " at[key]; bad = 1 } at[key] = $4 }
  END { exit bad }' "$seen" || exit 1

echo "saves_test: $SAVES saves in ${saving}s while $((2 * SESSIONS)) shells made $rounds rounds" \
  "($(wc -l < "$seen") screens, $(awk '{ print $3, $4 }' "$seen" | sort -u | wc -l) distinct menus)"

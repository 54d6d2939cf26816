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
BIN=$(cd "$1" && pwd)/bin
TAVMENU=$BIN/tavmenu
here=$(dirname "$0")
. "$here/lab.sh"
. "$here/share.sh"
. "$here/sessions.sh"

SESSIONS=20
SAVES=200
LOGINS="login1 login2"

lab_require tmux awk seq
lab_start
lab_host files
for host in $LOGINS; do lab_host "$host"; done
share_serve files
lab_run files mkdir -p /srv/tavlo/menus
for host in $LOGINS; do share_mount "$host" files; done
save_menus login1 0 "$LAB_DIR/log/save-0" || lab_fail "the first save failed: $(cat "$LAB_DIR/log/save-0")"

for host in $LOGINS; do sessions_start "$host" "$SESSIONS"; done

# Screens each shell showed, as "host pane menu version": the record the
# checks below read.
seen=$LAB_DIR/seen
: > "$seen"

show_pane() {  # host pane
  echo "--- $1 $2:"
  session_tmux "$1" capture-pane -p -t "$2"
}

# Until every shell of every log-in host has settled on the menu expected
# (MAIN or SUB), within seconds; each settled screen goes into $seen. The
# 26 slots of more than one menu or version are a shell still drawing only
# for a moment: the same on three looks in a row, they fail the test.
settle_all() {  # expected seconds
  local expected=$1 deadline=$((SECONDS + $2)) host pane what kind version title pending
  local -A settled=() mixed=()
  while :; do
    pending=0
    for host in $LOGINS; do
      while read -r pane what kind version title; do
        [ -z "${settled[$host.$pane]:-}" ] || continue
        case $what in
          menu)
            mixed[$host.$pane]=0
            if [ "$kind" = "$expected" ]; then
              settled[$host.$pane]=1
              echo "$host $pane $kind $version $title" >> "$seen"
              continue
            fi
            ;;
          mixed)
            mixed[$host.$pane]=$(( ${mixed[$host.$pane]:-0} + 1 ))
            if [ "${mixed[$host.$pane]}" -ge 3 ]; then
              show_pane "$host" "$pane"
              lab_fail "$host $pane settled on a screen that mixes menus or versions"
            fi
            ;;
          ended) show_pane "$host" "$pane"; lab_fail "the shell of $host $pane ended" ;;
        esac
        pending=$((pending + 1))
        last=$host.$pane
      done < <(sessions_screens "$host" | screen_verdicts)
    done
    [ "$pending" = 0 ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      show_pane "${last%%.*}" "${last#*.}"
      lab_fail "$pending shells did not show $expected within $2 seconds"
    fi
    sleep 0.05
  done
}

# One round: into the sub-menu on every shell and back again.
round() {
  local host
  for host in $LOGINS; do sessions_keys "$host" A; done
  settle_all SUB 60
  for host in $LOGINS; do sessions_keys "$host" Escape; done
  settle_all MAIN 60
}

settle_all MAIN 60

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

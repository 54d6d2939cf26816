#!/bin/bash
# The file server cut off while menu shells run from its share: every shell
# that reads a menu then shows the not-found message for it, falls back to
# the top menu, which it cannot read either, and waits on an empty menu
# screen, all within the bound that the share's options give, never
# longer; an administrator's save in the cut fails with tavmenu's message
# and leaves the server's menus as they were; once the server is back, every
# shell shows the menus again on Alt-M and reads the next save.
#
# Usage: cut_test.sh BUILD_DIR
set -u
. "$(dirname "$0")/sessions.sh"
sessions_programs "$1"

SESSIONS=${SESSIONS:-5}
# What a read in the cut may cost a shell at most. ssh's keep-alives give
# up on the server; then sshfs tries a new connection for each file
# operation, one at a time, each failing after the connection timeout, so
# the shells of one host wait for each other: a sub-menu and the top menu
# after it take about 8 operations each shell, and the message stays 5
# seconds. Twice that, for a machine under load.
READ_BOUND=${READ_BOUND:-$(( 2 * (SHARE_ALIVE_INTERVAL * (SHARE_ALIVE_COUNT + 1) + 8 * SESSIONS * SHARE_CONNECT_TIMEOUT + 5) ))}

sessions_lab "$SESSIONS"

now_ms() { local t=${EPOCHREALTIME/./}; echo $(( t / 1000 )); }

lab_cut files
cut=$(now_ms)
(
  trap - EXIT INT TERM HUP
  save_menus login1 1 "$LAB_DIR/log/save-cut"
  echo "$? $(( $(now_ms) - cut ))"
) > "$LAB_DIR/log/admin-cut" 2>&1 &
admin=$!
for host in $LOGINS; do sessions_keys "$host" A; done

# Each shell's times from the key: to the not-found message, and to the
# empty menu screen after it. While it waits on the share the shell shows
# " Reading menu... ", drawn before the wait: a shell that first shows the
# not-found message had frozen its screen for the whole wait.
declare -A told=() back=() reading=()
waiting=$(( 2 * SESSIONS ))
while [ "$waiting" -gt 0 ]; do
  elapsed=$(( $(now_ms) - cut ))
  for host in $LOGINS; do
    screens=$(sessions_screens "$host")
    for pane in $(awk '/^@@ / { pane = $2 } /Reading menu\.\.\./ { print pane }' <<< "$screens"); do
      [ -n "${reading[$host $pane]:-}" ] || reading[$host $pane]=$elapsed
    done
    while read -r pane what kind version title; do
      id="$host $pane"
      case $what in
        notfound)
          if [ -z "${told[$id]:-}" ]; then
            [ -n "${reading[$id]:-}" ] || { show_pane $id; lab_fail "$id showed the not-found message without \"Reading menu...\" while it waited"; }
            told[$id]=$elapsed
          fi
          ;;
        empty)
          if [ -n "${told[$id]:-}" ] && [ -z "${back[$id]:-}" ]; then
            back[$id]=$elapsed
            waiting=$((waiting - 1))
          fi
          ;;
        ended) show_pane $id; lab_fail "the shell of $id ended in the cut" ;;
        mixed) show_pane $id; lab_fail "$id showed a mixed menu in the cut" ;;
        menu) [ "$kind" = MAIN ] || { show_pane $id; lab_fail "$id showed the sub-menu with its server cut off"; } ;;
      esac
    done < <(screen_verdicts <<< "$screens")
  done
  if [ "$elapsed" -gt $(( READ_BOUND * 1000 )) ]; then
    for host in $LOGINS; do
      for n in $(seq 1 "$SESSIONS"); do
        [ -n "${back[$host s$n]:-}" ] || { show_pane "$host" "s$n"; break 2; }
      done
    done
    lab_fail "$waiting shells still wait on the share ${READ_BOUND}s after the cut"
  fi
  sleep 0.1
done
longest_told=$(printf '%s\n' "${told[@]}" | sort -n | tail -1)
longest_back=$(printf '%s\n' "${back[@]}" | sort -n | tail -1)

wait "$admin"
read -r saved save_ms < "$LAB_DIR/log/admin-cut"
[ "$saved" != 0 ] || lab_fail "the administrator's save in the cut reported success"
grep -Eq "^tavmenu: $ADMIN_MENUS: (cannot write MAIN\.MNU \(.*\); nothing replaced|Input/output error)\$" "$LAB_DIR/log/save-cut" ||
  lab_fail "the save in the cut did not say that nothing was replaced: $(cat "$LAB_DIR/log/save-cut"; cat "$LAB_DIR/log/admin-cut")"
[ "$(server_versions files)" = "0 0" ] || lab_fail "the server's menus changed in the cut: versions $(server_versions files)"
"$TAVMENU" check "$LAB_DIR/host/files/srv/tavlo/menus" >/dev/null 2>&1 ||
  lab_fail "the server's menus are damaged after the cut: $("$TAVMENU" check "$LAB_DIR/host/files/srv/tavlo/menus" 2>&1)"

# The server back: the top menu on Alt-M, then the sub-menu, then a save.
lab_mend files
mended=$(now_ms)
for host in $LOGINS; do sessions_keys "$host" M-m; done
settle_all MAIN 60
recovered=$(( $(now_ms) - mended ))
round
save_menus login1 1 "$LAB_DIR/log/save-1" || lab_fail "the save after the cut failed: $(cat "$LAB_DIR/log/save-1")"
: > "$seen"
round
awk '$4 != 1 { print "FAIL: " $1 " " $2 " shows " $3 " version " $4 " after the save that followed the cut"; bad = 1 }
  END { exit bad }' "$seen" || exit 1

echo "cut_test: in the cut the not-found message within ${longest_told} ms, the empty menu within ${longest_back} ms" \
  "(bound ${READ_BOUND}s); the save failed after ${save_ms} ms; the menus back ${recovered} ms after the cut ended"

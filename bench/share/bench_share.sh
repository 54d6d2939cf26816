#!/bin/bash
# bench_share: the time from choosing a sub-menu to its screen, with the
# menus on this machine's disk and on an sshfs share (mounted as README's
# "Several servers" says) with no delay and with 50 ms each way on the file
# server's link; each figure the median of ROUNDS choices, each timed from
# the key to the first look at the screen that shows all 26 entries of the
# sub-menu (looks every few milliseconds, so a figure near that is a
# bound). The round trip is the time of a TCP connection to the server.
# Needs root and network namespaces (the test hosts of tests/net/lab.sh).
#
# Usage: bench_share [ROUNDS]
set -u
ROUNDS=${1:-10}
case $ROUNDS in --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;; --version) echo "bench_share @PROJECT_VERSION@"; exit 0 ;; esac

if [ "$(id -u)" != 0 ] || ! unshare --net true 2>/dev/null; then
  echo "bench_share: not run: it needs root and network namespaces (the test hosts of tests/net)"
  exit 0
fi
for program in sshfs /usr/sbin/sshd vde_switch wirefilter tmux; do
  command -v "$program" >/dev/null || { echo "bench_share: not run: $program is missing (make deps installs it)"; exit 0; }
done

. "@NET_DIR@/sessions.sh"
sessions_programs "@BUILD_DIR@"

now_us() { echo "${EPOCHREALTIME/./}"; }

# Milliseconds from the key to the screen, median of ROUNDS: into the
# sub-menu (timed) and back (not timed).
time_submenu() {  # host pane-command
  local host=$1 n start got times=()
  session_tmux "$host" kill-server 2>/dev/null
  session_tmux "$host" new-session -d -s s1 -x 80 -y 25 "$2" || lab_fail "tmux did not start"
  wait_menu "$host" "Main v1 Z"
  for n in $(seq 1 "$ROUNDS"); do
    start=$(now_us)
    session_tmux "$host" send-keys -t s1 A
    wait_menu "$host" "Sub v1 Z"
    got=$(now_us)
    times+=($(( (got - start) / 1000 )))
    session_tmux "$host" send-keys -t s1 Escape
    wait_menu "$host" "Main v1 Z"
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'
}

wait_menu() {  # host text
  local tries=3000
  until session_tmux "$1" capture-pane -p -t s1 | grep -qF "$2"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || lab_fail "the shell never showed $2"
  done
}

round_trip_us() {  # from host to server: a TCP connection to its sshd, median of 5
  local n times=()
  for n in 1 2 3 4 5; do
    times+=($(lab_run "$1" timeout 10 bash -c '
      start=${EPOCHREALTIME/./}
      exec 3<>"/dev/tcp/$1/22" || exit 1
      echo $(( ${EPOCHREALTIME/./} - start ))' sh "$(lab_addr "$2")")) || lab_fail "no connection to $2"
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

shell_in() {  # menu folder: the pane's command
  printf "cd /srv/local && MENUFILE=%s MENUTEMP=/srv/local/temp TERM=tmux-256color LANG=C.UTF-8 timeout --foreground 600 '%s' '/%-50s' '/%-50s'" \
    "$1" "$BIN/TAVPICK.EXE" "Bench" "Menus"
}

lab_start
lab_host files
lab_host login1
share_serve files
lab_run files mkdir -p /srv/tavlo/menus
share_mount login1 files
share_mount login1 files "${ADMIN_MENUS%/menus}"
lab_run login1 sh -c 'mkdir -p -m 700 /srv/local/temp && mkdir -p /srv/local/menus'
menu_source 1 > "$LAB_DIR/host/login1/srv/menus.toml"
lab_run login1 "$TAVMENU" compile /srv/menus.toml /srv/local/menus >/dev/null 2>&1 || lab_fail "tavmenu compile failed"
save_menus login1 1 || lab_fail "tavmenu compile into the share failed"

local_ms=$(time_submenu login1 "$(shell_in /srv/local/menus)")
share_ms=$(time_submenu login1 "$(shell_in "$SESSION_MENUS")")
near_rtt=$(round_trip_us login1 files)
lab_delay files 50
delayed_rtt=$(round_trip_us login1 files)
delayed_ms=$(time_submenu login1 "$(shell_in "$SESSION_MENUS")")

echo "bench_share: from choosing a sub-menu to its screen (median of $ROUNDS; sshfs: $SHARE_OPTIONS)"
printf '  %-62s %6s ms\n' "menus on the local disk" "$local_ms" \
  "menus on the share, round trip $(ms "$near_rtt") ms" "$share_ms" \
  "menus on the share, 50 ms each way (round trip $(ms "$delayed_rtt") ms)" "$delayed_ms"
echo "  the delay adds $(awk -v d=$((delayed_ms - local_ms)) -v r="$delayed_rtt" 'BEGIN { printf "%.1f", d * 1000 / r }') round trips to a sub-menu"

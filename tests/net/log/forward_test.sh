#!/bin/bash
# The launch log forwarded to a central log host: two log-in hosts whose
# rsyslog reads their own /dev/log and forwards with rsyslog-forward.conf, a
# log host whose rsyslog receives with rsyslog-loghost.conf. The real player
# runs sessions of one launch each (a stand-in shell leaves the launch
# batch), with TAVLOG=syslog, on both log-in hosts:
#   - with the log host up, every line arrives once, whole, with the name of
#     the host that launched, and none from a host that is not a log-in
#     host;
#   - with the log host's rsyslog stopped, and then with the log host cut off,
#     a session takes no longer than with it up (a bound with a wide
#     margin), and once it is back every line queued meanwhile arrives, none
#     twice or torn.
# Usage: forward_test.sh BUILD_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../../dist" && pwd)  # the rsyslog files as installed
. "$here/../lab.sh"

build=$(cd "$1" && pwd)
tavloop=$build/bin/tavloop
image=$build/launcher/TAVLOOP.COM
[ -x "$tavloop" ] || lab_fail "no player at $tavloop"
[ -f "$image" ] || lab_fail "no launcher image at $image"
lab_require /usr/sbin/rsyslogd nft ss
lab_start

# --- the hosts -------------------------------------------------------------

# A folder of the host's own at path, as on a disk of its own.
own_folder() {  # host path
  local mine=$LAB_DIR/host/$1/own${2//\//_}
  mkdir -p "$mine"
  lab_run "$1" mount --bind "$mine" "$2" || lab_fail "cannot give test host $1 its own $2"
}

# A /dev of the host's own: the machine's devices bound into it, and no
# /dev/log, which the host's rsyslog makes.
own_devices() {  # host
  local mine=$LAB_DIR/host/$1/dev
  mkdir -p "$mine"
  lab_run "$1" sh -c '
    for device in /dev/*; do
      name=${device#/dev/}
      [ "$name" = log ] && continue
      if [ -L "$device" ]; then cp -P "$device" "$1/$name"
      elif [ -d "$device" ]; then mkdir "$1/$name" && mount --rbind "$device" "$1/$name"
      else touch "$1/$name" && mount --bind "$device" "$1/$name"
      fi || exit 1
    done
    mount --rbind "$1" /dev' sh "$mine" || lab_fail "cannot give test host $1 its own /dev"
}

# rsyslog on the host, with the work folder and the modules of Debian's
# /etc/rsyslog.conf and the Tavlo file of rsyslog-forward.conf or
# rsyslog-loghost.conf.
rsyslog_config() {  # host file
  {
    echo 'global(workDirectory="/var/spool/rsyslog")'
    [ "$2" = rsyslog-forward.conf ] && echo 'module(load="imuxsock")'
    echo "include(file=\"$examples/$2\")"
  } > "$LAB_DIR/host/$1/rsyslog.conf"
}

rsyslog_start() {  # host
  lab_spawn "$1" "$LAB_DIR/log/rsyslog-$1-$(date +%s%N)" \
    timeout 300 /usr/sbin/rsyslogd -n -f "$LAB_DIR/host/$1/rsyslog.conf" -i /srv/rsyslogd.pid
}

# Until the host's rsyslog takes lines: /dev/log on a log-in host, port
# 514 on the log host; 10 s at most.
rsyslog_wait() {  # host
  local tries=100
  until rsyslog_ready "$1" || [ "$tries" = 0 ]; do sleep 0.1; tries=$((tries - 1)); done
  rsyslog_ready "$1" || lab_fail "rsyslog on test host $1 did not come up: $(cat "$LAB_DIR"/log/rsyslog-"$1"-*)"
}

rsyslog_ready() {  # host
  if [ "$1" = loghost ]; then
    lab_run loghost ss -Hltn 'sport = :514' | grep -q LISTEN
  else
    [ -S "$LAB_DIR/host/$1/dev/log" ]
  fi
}

# Stops the host's rsyslog as a service manager does (TERM), and waits
# until it has ended.
rsyslog_stop() {  # host
  local pidfile=$LAB_DIR/host/$1/srv/rsyslogd.pid pid tries=100
  pid=$(cat "$pidfile" 2>/dev/null) || lab_fail "no rsyslog on test host $1"
  kill -TERM "$pid"
  while kill -0 "$pid" 2>/dev/null && [ "$tries" != 0 ]; do sleep 0.1; tries=$((tries - 1)); done
  ! kill -0 "$pid" 2>/dev/null || lab_fail "rsyslog on test host $1 did not stop within 10 s"
  rm -f "$pidfile"
}

lab_host loghost
lab_host login1
lab_host login2
lab_host stranger
for host in loghost login1 login2; do
  own_folder "$host" /var/spool/rsyslog
  own_folder "$host" /var/log
done
rsyslog_config loghost rsyslog-loghost.conf
rsyslog_start loghost
rsyslog_wait loghost
for host in login1 login2; do
  own_devices "$host"
  rsyslog_config "$host" rsyslog-forward.conf
  rsyslog_start "$host"
  rsyslog_wait "$host"
done
central=$LAB_DIR/host/loghost/own_var_log/tavlo.log

# --- sessions ------------------------------------------------------------

# One session of the player on the host with one launch: the entry "Entry
# HOST N" runs "prog HOST N" in C:\, from the menu folder folder. Prints
# how many milliseconds the session took.
session() {  # host n [folder]
  local host=$1 n=$2 folder=${3:-/srv/menus} dir=$LAB_DIR/host/$1/session-$2 started ended
  mkdir -p "$dir/menu" "$dir/temp"
  chmod 700 "$dir/temp"
  # The stand-in shell leaves the launch batch on its first run and none on
  # its second, so the session ends after the one launch.
  cat > "$dir/menu/TAVPICK.EXE" <<EOF
#!/bin/sh
rm -f "\$MENUTEMP/\\\$\\\$MENU\\\$\\\$.BAT" "\$MENUTEMP/\\\$PAUSE\\\$.FIL"
[ -e "$dir/launched" ] && exit 0
: > "$dir/launched"
printf 'echo off\\r\\ncls\\r\\necho Loading Entry $host $n...\\r\\nC:\\r\\ncd \\\\\\r\\nprog $host $n\\r\\n' > "\$MENUTEMP/\\\$\\\$MENU\\\$\\\$.BAT"
EOF
  printf '#!/bin/sh\nexit 0\n' > "$dir/interpreter"
  chmod 755 "$dir/menu/TAVPICK.EXE" "$dir/interpreter"
  started=$(date +%s%N)
  (cd "$dir" && lab_run "$host" timeout 20 env TAVLOG=syslog MENUTEMP="$dir/temp" MENUPROG="$dir/menu" \
    MENUFILE="$folder" COMSPEC="$dir/interpreter" "$tavloop" "$image" </dev/null >"$dir/out" 2>&1) ||
    lab_fail "the session $n on test host $host failed ($?): $(cat "$dir/out")"
  ended=$(date +%s%N)
  [ -e "$dir/launched" ] || lab_fail "the session $n on test host $host never reached its launch"
  echo $(((ended - started) / 1000000))
}

# Sessions first to last on both log-in hosts in turn; sets slowest to the
# milliseconds the slowest took.
sessions() {  # first last
  local n took host
  slowest=0
  for n in $(seq "$1" "$2"); do
    for host in login1 login2; do
      took=$(session "$host" "$n") || exit 1
      [ "$took" -gt "$slowest" ] && slowest=$took
    done
  done
}

# --- what the log host holds ------------------------------------------------

# The lines of the session of n on host, as the log host writes them (a
# time, the host, the program and its process number, the text), as EREs:
# its launch, then its start and its end from the player process pid.
launch_line() {  # host n folder-value
  echo "^[0-9T:.+-]+ $1 tavloop\\[[0-9]+\\]: launch user=root menu=\"\" folder=\"$3\" entry=\"Entry $1 $2\" command=\"prog $1 $2\" location=\"C:\\\\\\\\\" exit=0 seconds=[0-9]+\\.[0-9]\$"
}

session_lines() {  # host pid folder-value
  local head="^[0-9T:.+-]+ $1 tavloop\\[$2\\]: "
  echo "${head}session-start user=root from=\"local\" menus=\"$3\" locked=no\$"
  echo "${head}session-end user=root from=\"local\" seconds=[0-9]+\\.[0-9] ended=\"left the menu\"\$"
}

# Until the log host holds lines lines, at most seconds s.
wait_for_lines() {  # lines seconds
  local tries=$(($2 * 10))
  until [ "$(wc -l < "$central" 2>/dev/null || echo 0)" -ge "$1" ] || [ "$tries" = 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
}

# The log host holds the line of the ERE exactly once.
once() {  # ere what
  local found
  found=$(grep -cE -- "$1" "$central")
  [ "$found" = 1 ] || lab_fail "$2: the log host holds $found lines, not one, like $1; it holds:
$(cat "$central" 2>/dev/null)"
}

# The session of n on host left its three lines on the log host exactly
# once, all from the one player process.
session_arrived() {  # host n folder-value what
  local launch pid pattern
  launch=$(launch_line "$1" "$2" "$3")
  once "$launch" "$4"
  pid=$(grep -E -- "$launch" "$central" | sed 's/^[^ ]* [^ ]* tavloop\[\([0-9]*\)\].*/\1/')
  while read -r pattern; do
    once "$pattern" "$4"
  done < <(session_lines "$1" "$pid" "$3")
}

# Each session 1 to last on both hosts arrived; and the log host holds
# their three lines each and the long session's (long_lines) and nothing
# else, so no line came twice or in pieces.
long_lines=0
check_arrived() {  # last what
  local n host found total=$((2 * 3 * $1 + long_lines)) started
  started=$(date +%s%N)
  wait_for_lines "$total" 60
  echo "$2: the log host held every line after $((($(date +%s%N) - started) / 1000000)) ms"
  for n in $(seq 1 "$1"); do
    for host in login1 login2; do
      session_arrived "$host" "$n" /srv/menus "$2"
    done
  done
  found=$(wc -l < "$central")
  [ "$found" = "$total" ] || lab_fail "$2: the log host holds $found lines, not $total:
$(cat "$central")"
}

# A bound on a session while the log host is away: a session that waited
# for it (a TCP time-out, a full socket) takes seconds or never ends.
check_no_wait() {  # milliseconds what
  local bound=$((2000 + 3 * up_slowest))
  echo "$2: the slowest session took $1 ms (with the log host up $up_slowest ms; bound $bound ms)"
  [ "$1" -le "$bound" ] || lab_fail "$2: a session took $1 ms, past $bound ms: the player waited for the log host"
}

# A host that is not a log-in host reaches the log host's port, but the log
# host takes nothing from it.
lab_run stranger timeout 10 logger --tcp --octet-count --server loghost --port 514 -t tavloop --id=1 \
  'launch user=root menu="" folder="/srv/menus" entry="Entry stranger 1" command="prog stranger 1" location="C:\\" exit=0 seconds=0.0'

# The log host up: every line arrives, with its host's name.
sessions 1 5
up_slowest=$slowest
echo "log host up: the slowest session took $up_slowest ms"
check_arrived 5 "log host up"

# A launch line longer than a syslog line usually is (8 kB): a menu folder
# with a long name of letters outside ASCII, which the line gives as \xHH.
long_folder=/srv/$(printf 'men\303\274s-%.0s' $(seq 700))
long_value=$(printf '%s' "$long_folder" | sed 's/\xc3\xbc/\\\\xC3\\\\xBC/g')
session login1 long "$long_folder" >/dev/null
long_lines=3
wait_for_lines $((2 * 3 * 5 + long_lines)) 60
session_arrived login1 long "$long_value" "a menu folder of $(printf %s "$long_folder" | wc -c) bytes"

# The log host's rsyslog stopped: the sessions do not wait; their lines wait
# in the log-in hosts' queues.
rsyslog_stop loghost
sessions 6 10
check_no_wait "$slowest" "log host stopped"
sleep 3  # a few tries to send, all refused
rsyslog_start loghost
rsyslog_wait loghost
check_arrived 10 "log host stopped, then back"

# The log host cut off: the same. The lines go into the open connection,
# which loses nothing while TCP sends them again and again.
lab_cut loghost
sessions 11 15
check_no_wait "$slowest" "log host cut off"
sleep 5  # past the first few times TCP sends them again
lab_mend loghost
check_arrived 15 "log host cut off, then back"
echo "every line arrived once and whole"

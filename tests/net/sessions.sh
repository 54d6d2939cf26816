# Menu sessions on the log-in hosts (sourced): the real menu shell in panes
# of one tmux server per host, reading its menus from the share, and the
# menus in numbered versions that tell any two saves apart on the screen.
#
#   menu_source N              the menus of version N, as tavmenu's text
#   save_menus HOST N          tavmenu compile of version N on HOST into the share
#                              (at $ADMIN_MENUS)
#   sessions_lab COUNT         the file server "files" and the log-in hosts
#                              $LOGINS with COUNT shells each, on version 0
#   sessions_start HOST COUNT  COUNT shells on HOST, panes s1 to sCOUNT
#   sessions_keys HOST KEY     KEY to every pane of HOST (one tmux call)
#   sessions_screens HOST      every pane's screen, each after a line "@@ PANE"
#   screen_verdicts            (a filter) one line per pane: PANE WHAT MENU VERSION TITLE
#   settle_all MENU SECONDS    until every shell of $LOGINS shows MENU
#   round                      every shell into the sub-menu and back
#
# The menus of version N: MAIN's entries read "Main vN A" to "Main vN Z",
# entry A opening SUB, whose entries read "Sub vN A" to "Sub vN Z"; MAIN's
# title, which SUB.MNU keeps as its parent title and Esc shows, is
# "Top vN" and N modulo 7 dots, so SUB.MNU changes its length from one
# version to the next and a read cut at a stale length shows.
#
# It brings lab.sh and share.sh along.

. "$(dirname "${BASH_SOURCE[0]}")/lab.sh"
. "$(dirname "${BASH_SOURCE[0]}")/share.sh"

# The programs of the build in build_dir: BIN, TAVMENU.
sessions_programs() {  # build_dir
  BIN=$(cd "$1" && pwd)/bin
  TAVMENU=$BIN/tavmenu
  [ -x "$BIN/TAVPICK.EXE" ] && [ -x "$TAVMENU" ] || lab_fail "no TAVPICK.EXE and tavmenu in $BIN (build them first)"
}

SESSION_MENUS=/srv/tavlo/menus
# The administrator saves through a mount of the share of his own, which no
# shell reads through: sshfs (libfuse) replaces a file that a reader on the
# same mount holds open by moving it aside first, which leaves a moment
# without the menu; through a mount of its own the replace is the server's
# rename, in one step.
ADMIN_MENUS=/srv/admin/menus
LOGINS="login1 login2"

menu_source() {  # version
  local v=$1 letter dots
  dots=$(printf '%*s' $((v % 7)) '' | tr ' ' .)
  printf '[menu.MAIN]\ntitle = "Top v%s%s"\n' "$v" "$dots"
  printf '[[menu.MAIN.entry]]\ntext = "Main v%s A"\nsubmenu = "SUB"\n' "$v"
  for letter in B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    printf '[[menu.MAIN.entry]]\ntext = "Main v%s %s"\nlocation = '"'C:\\\\'"'\ncommand = "true"\n' "$v" "$letter"
  done
  printf '[menu.SUB]\n'
  for letter in A B C D E F G H I J K L M N O P Q R S T U V W X Y Z; do
    printf '[[menu.SUB.entry]]\ntext = "Sub v%s %s"\nlocation = '"'C:\\\\'"'\ncommand = "true"\n' "$v" "$letter"
  done
}

# The administrator's save: the source on the host's local disk, compiled
# into the share. Its status is tavmenu's; what it says goes to out.
save_menus() {  # host version [out]
  menu_source "$2" > "$LAB_DIR/host/$1/srv/menus.toml"
  lab_run "$1" timeout 60 "$TAVMENU" compile /srv/menus.toml "$ADMIN_MENUS" >"${3:-/dev/null}" 2>&1
}

# The version the server's own disk holds in MAIN.MNU and SUB.MNU, read
# there with tavmenu dump: "MAIN SUB" (or what is not a version).
server_versions() {  # server
  local dir=$LAB_DIR/host/$1/srv/tavlo/menus
  printf '%s %s\n' \
    "$("$TAVMENU" dump "$dir/MAIN.MNU" 2>/dev/null | sed -n 's/.*Main v\([0-9]*\) A.*/\1/p' | head -1)" \
    "$("$TAVMENU" dump "$dir/SUB.MNU" 2>/dev/null | sed -n 's/.*Sub v\([0-9]*\) A.*/\1/p' | head -1)"
}

# One tmux server for each host, its socket in the host's folder of the lab.
session_tmux() {  # host tmux-args...
  local host=$1
  shift
  lab_run "$host" timeout 20 tmux -S "$LAB_DIR/host/$host/tmux" -f /dev/null "$@"
}

# Each shell runs as the launcher starts it: the two header lines as its
# command tail, MENUFILE on the share, MENUTEMP a private folder on the
# host's local disk. A shell that ends leaves "PANE-ENDED" and its status.
sessions_start() {  # host count
  local host=$1 count=$2 n line1 line2
  line1=$(printf '/%-50s' "Lab $host")
  line2=$(printf '/%-50s' "Menus from the share")
  for n in $(seq 1 "$count"); do
    lab_run "$host" sh -c 'rm -rf "/srv/local/s$1" && mkdir -p -m 700 "/srv/local/s$1"' sh "$n" ||
      lab_fail "no local MENUTEMP for session $n on $host"
    session_tmux "$host" new-session -d -s "s$n" -x 80 -y 25 \
      "cd /srv/local && MENUFILE=$SESSION_MENUS MENUTEMP=/srv/local/s$n TERM=tmux-256color LANG=C.UTF-8 \
       timeout --foreground 600 '$BIN/TAVPICK.EXE' '$line1' '$line2'; echo PANE-ENDED \$?; sleep 600" ||
      lab_fail "tmux on $host did not start session $n"
  done
  echo "$count" > "$LAB_DIR/host/$host/sessions"
}

sessions_of() { cat "$LAB_DIR/host/$1/sessions"; }

sessions_keys() {  # host key
  local host=$1 key=$2 n args=()
  for n in $(seq 1 "$(sessions_of "$host")"); do
    args+=(send-keys -t "s$n" "$key" \;)
  done
  session_tmux "$host" "${args[@]}"
}

sessions_screens() {  # host
  local host=$1 n args=()
  for n in $(seq 1 "$(sessions_of "$host")"); do
    args+=(display-message -p "@@ s$n" \; capture-pane -p -t "s$n" \;)
  done
  session_tmux "$host" "${args[@]}"
}

# What each screen shows: "menu MAIN|SUB N TITLE" when all 26 slots show
# one menu of one version (TITLE: the version in the title, "-" when the
# title is no "Top vN" one, "cut" when it is one with the wrong dots); "mixed"
# when the 26 slots are there but of several menus or versions; "ended"
# when the shell has ended; "notfound" when the not-found message shows;
# "empty" for the menu screen waiting with no slot filled (no menu could be
# read); "other" for anything else (a screen being drawn, a menu being
# read). Fields
# that do not apply are "-".
screen_verdicts() {
  awk '
    function verdict() {
      if (pane == "") return
      kinds = 0; for (k in seen) kinds++
      if (ended) what = "ended"
      else if (notfound) what = "notfound"
      else if (slots == 26 && kinds == 1) what = "menu"
      else if (slots == 26) what = "mixed"
      else if (slots == 0 && bar && !reading) what = "empty"
      else what = "other"
      if (what == "menu") print pane, what, only, title
      else print pane, what, "-", "-", "-"
    }
    /^@@ / { verdict(); pane = $2; slots = 0; ended = 0; notfound = 0; bar = 0; reading = 0; title = "-"; delete seen; next }
    /PANE-ENDED/ { ended = 1 }
    /not found\.\.\. See your network administrator/ { notfound = 1 }
    /Reading menu\.\.\./ { reading = 1 }
    /\[ALT-X\] Exit Now/ { bar = 1 }
    {
      line = $0
      while (match(line, /[A-Z]\. (Main|Sub) v[0-9]+ [A-Z]/)) {
        slot = substr(line, RSTART, RLENGTH)
        split(slot, part, " ")
        if (substr(part[1], 1, 1) == part[4]) { slots++; only = (part[2] == "Main" ? "MAIN " : "SUB ") substr(part[3], 2); seen[only] = 1 }
        line = substr(line, RSTART + RLENGTH)
      }
      if (match($0, /Top v[0-9]+\.*/)) {
        t = substr($0, RSTART + 5, RLENGTH - 5)
        n = t; sub(/\.+$/, "", n)
        dots = length(t) - length(n)
        title = (dots == n % 7) ? n : "cut"
      }
    }
    END { verdict() }'
}

show_pane() {  # host pane
  echo "--- $1 $2:"
  session_tmux "$1" capture-pane -p -t "$2"
}

# Until every shell of every host of $LOGINS has settled on the menu
# expected (MAIN or SUB), within seconds; each settled screen goes into the
# file $seen as "host pane menu version title". The 26 slots of more than
# one menu or version are a shell still drawing only for a moment: the
# same on three looks in a row, they fail the test; so do a shell that
# ended and the not-found message for a menu that is there.
settle_all() {  # expected seconds
  local expected=$1 deadline=$((SECONDS + $2)) host pane what kind version title pending last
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
          notfound) show_pane "$host" "$pane"; lab_fail "$host $pane could not read a menu that was there" ;;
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

# The whole set-up, the lab started: the share served and mounted, version
# 0 saved from login1, every shell on MAIN; $seen (the screens recorded)
# empty.
sessions_lab() {  # count
  local host
  lab_require tmux awk seq
  lab_start
  lab_host files
  for host in $LOGINS; do lab_host "$host"; done
  share_serve files
  lab_run files mkdir -p /srv/tavlo/menus
  for host in $LOGINS; do share_mount "$host" files; done
  share_mount login1 files "${ADMIN_MENUS%/menus}"
  save_menus login1 0 "$LAB_DIR/log/save-0" || lab_fail "the first save failed: $(cat "$LAB_DIR/log/save-0")"
  for host in $LOGINS; do sessions_start "$host" "$1"; done
  seen=$LAB_DIR/seen
  : > "$seen"
  settle_all MAIN 60
}

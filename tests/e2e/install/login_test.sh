#!/bin/sh
# tavlo-login from this build: the menu folder by the first rule that fits,
# the editor for the menu administrators alone (a link in the private
# folder, which Alt-C then starts), a drive on the user's home, the menu
# system's variables from the file alone, a locked session, and what it
# refuses.
#
# Usage: login_test.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: login_test.sh BUILD_DIR}" && pwd)
name=login
. "$(dirname "$0")/lib.sh"
bin=$build/bin

user=$(id -un)
group=$(id -gn)
home=$(getent passwd "$user" | cut -d: -f6)
private=$work/run/tavlo

# Two menu folders, told apart by their first entries.
menus() {  # folder first-entry-text
  mkdir -p "$1"
  cat > "$1.toml" <<END
[menu.MAIN]

[[menu.MAIN.entry]]
text = "$2"
location = 'C:\\'
command = "date"
pause = true

[[menu.MAIN.entry]]
text = "Home Folder"
location = 'H:\\'
command = "pwd"
pause = true

[[menu.MAIN.entry]]
text = "Lock Flag"
location = 'C:\\'
command = "printenv TAVLOCK"
pause = true

[[menu.MAIN.entry]]
text = "Shell Variable"
location = 'C:\\'
command = "printenv SHELL"
pause = true
END
  "$bin/tavmenu" compile "$1.toml" "$1" >/dev/null || fail "tavmenu compile $1.toml failed"
}
menus "$work/alpha" "Alpha Entry"
menus "$work/beta" "Beta Entry"

# A program folder whose editor records how it was started.
mkdir -p "$work/prog"
ln -s "$bin/TAVPICK.EXE" "$work/prog/TAVPICK.EXE"
cat > "$work/prog/TAVEDIT.EXE" <<END
#!/bin/sh
printf '%s\n' "\$*" > "$work/editor-ran"
END
chmod 755 "$work/prog/TAVEDIT.EXE"
type_launcher "$bin" "$work" "Login Test" "Second Line"

# An administrator: the user's own rule wins over the group rule after it,
# a stale editor link in another spelling is replaced by the real one. The
# sessions of the test's own user are not locked: that user owns this build
# (and may be root, whose session cannot be locked).
cat > "$work/admin.conf" <<END
LAUNCHER=$work/TAVLOOP.COM
MENUS='
  group:tavlo-no-such-group   /nowhere
  user:$user                  $work/alpha   LOCKED=no
  group:$group                $work/beta    LOCKED=no
'
ADMIN_GROUP=$group
MENUPROG=$work/prog
HOME_DRIVE=H
END
mkdir -p -m 700 "$work/run" "$private"
ln -s /bin/false "$private/tavedit.exe"
start_session "$bin" "$work/admin.conf"
wait_for "A. Alpha Entry"
[ ! -e "$private/tavedit.exe" ] && [ ! -L "$private/tavedit.exe" ] || fail "the stale editor link is still there"
[ "$(readlink "$private/TAVEDIT.EXE")" = "$work/prog/TAVEDIT.EXE" ] ||
  fail "the administrator's private folder has no link to the editor"
press M-c
tries=200
while [ ! -s "$work/editor-ran" ] && [ "$tries" -gt 0 ]; do sleep 0.1; tries=$(( tries - 1 )); done
grep -q "^/Login Test */Second Line" "$work/editor-ran" || fail "Alt-C did not start the editor with the header lines"
wait_for "A. Alpha Entry"
press B
wait_for "Strike a key to return to the menu..."
screen | grep -qx "$home" || fail "the location H:\\ is not the home folder $home"
press Space
wait_for "A. Alpha Entry"
press M-x
wait_for "PANE-ENDED 0"

# A session without the editor: no link in the private folder, Alt-C says
# so; then entry A runs.
no_editor_then_a() {  # why
  [ -z "$(find "$private" -iname tavedit.exe)" ] || fail "$1 has the editor"
  press M-c
  wait_for "Configuration Program not available"
  press Space
  wait_gone "Configuration Program not available"
  press A
  wait_for "Strike a key to return to the menu..."
}

# Anyone else: the group rule, no editor (a link left from before goes), and
# neither MENUTEMP nor TAVLOCK from the log-in is used.
cat > "$work/user.conf" <<END
LAUNCHER=$work/TAVLOOP.COM
MENUS='group:$group $work/beta LOCKED=no'
ADMIN_GROUP=tavlo-no-such-group
MENUPROG=$work/prog
END
mkdir -m 700 "$work/elsewhere"
start_session "$bin" "$work/user.conf" "MENUTEMP=$work/elsewhere TAVLOCK=Y; export MENUTEMP TAVLOCK"
wait_for "A. Beta Entry"
press C
wait_for "Strike a key to return to the menu..."
screen | grep -qx "N" || fail "the session of a LOCKED=no rule does not have TAVLOCK=N"
press Space
wait_for "A. Beta Entry"
no_editor_then_a "a user who is no menu administrator"
[ -n "$(find "$private" -name '$PAUSE$.FIL')" ] || fail "the session's hand-off files are not in the private folder"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the session used the MENUTEMP of the log-in"
press Space
wait_for "A. Beta Entry"
press Escape
wait_for "PANE-ENDED 0"

# No ADMIN_GROUP at all: nobody is a menu administrator. A COMSPEC of the
# log-in is not the session's command interpreter.
cat > "$work/plain.conf" <<END
LAUNCHER=$work/TAVLOOP.COM
MENUS='* $work/beta LOCKED=no'
MENUPROG=$work/prog
END
cat > "$work/planted-comspec" <<END
#!/bin/sh
touch "$work/planted-comspec-ran"
END
chmod 755 "$work/planted-comspec"
start_session "$bin" "$work/plain.conf" "COMSPEC=$work/planted-comspec SHELL=/bin/sh; export COMSPEC SHELL"
wait_for "A. Beta Entry"
no_editor_then_a "with no ADMIN_GROUP, the user"
screen | grep -qF "$(date +%Y)" || fail "the entry's program (the date) did not run"
[ ! -e "$work/planted-comspec-ran" ] || fail "the session ran the COMSPEC of the log-in"
press Space
wait_for "A. Beta Entry"
# A shell escape of a program in the menu starts SHELL: tavlo-login, which
# runs no command, whatever the log-in had.
press D
wait_for "Strike a key to return to the menu..."
screen | grep -qx "$bin/tavlo-login" || fail "SHELL in the session is not tavlo-login"
press Space
wait_for "A. Beta Entry"
press Escape
wait_for "PANE-ENDED 0"

# Refusals: exit code 1 (2 for the command line) and the reason.
refused() {  # code text arguments...: tavlo-login ends with the code and says the text
  want_code=$1 want_text=$2
  shift 2
  code=0
  out=$(cd "$work" && XDG_RUNTIME_DIR="$work/run" timeout 10 "$bin/tavlo-login" "$@" 2>&1 </dev/null) || code=$?
  [ "$code" = "$want_code" ] || fail "tavlo-login $* ended with $code, not $want_code: $out"
  case $out in *"$want_text"*) ;; *) fail "tavlo-login $* said \"$out\", not \"$want_text\"" ;; esac
}
refused 1 "runs no commands" -c "ls /"
refused 2 "unknown argument" --frobnicate
refused 1 "$work/missing.conf does not exist: the administrator writes it (man tavlo.conf)" --config "$work/missing.conf"
# A FIFO is refused at once, not waited on for a writer.
mkfifo "$work/fifo.conf"
refused 1 "$work/fifo.conf: not a plain file" --config "$work/fifo.conf"
ln -s "$work/fifo.conf" "$work/fifo-link.conf"
refused 1 "$work/fifo-link.conf: not a plain file" --config "$work/fifo-link.conf"
cp "$work/user.conf" "$work/open.conf" && chmod 666 "$work/open.conf"
refused 1 "refused: $work/open.conf is writable by everyone" --config "$work/open.conf"
{ cat "$work/user.conf"; head -c 66000 /dev/zero | tr '\0' '#'; echo; } > "$work/long.conf"
refused 1 "$work/long.conf: longer than 64 KiB" --config "$work/long.conf"
# A linked configuration counts by the folders of the file it names too.
mkdir -m 777 "$work/shared"
cp "$work/user.conf" "$work/shared/real.conf"
ln -s "$work/shared/real.conf" "$work/linked.conf"
refused 1 "refused: $work/shared is writable by everyone" --config "$work/linked.conf"
printf 'LAUNCHER=/x\nMENUS=%s\n' "'* /x LOCKED=maybe'" > "$work/lock-word.conf"
refused 1 "lock-word.conf:2: \"LOCKED=maybe\" after the menu folder" --config "$work/lock-word.conf"
if [ "$(id -u)" = 0 ]; then
  printf 'LAUNCHER=%s\nMENUS=%s\n' "$work/TAVLOOP.COM" "'* $work/alpha'" > "$work/root-locked.conf"
  refused 1 "root-locked.conf:2: root's session cannot be locked" --config "$work/root-locked.conf"
fi

# What decides what the session runs must pass the session's rule: the
# launcher image, the program folder, the shell and the editor in it.
mkdir -m 777 "$work/open"
cp "$work/TAVLOOP.COM" "$work/open/TAVLOOP.COM"
sed "s|^LAUNCHER=.*|LAUNCHER=$work/open/TAVLOOP.COM|" "$work/admin.conf" > "$work/open-launcher.conf"
refused 1 "refused: LAUNCHER $work/open/TAVLOOP.COM: $work/open is writable by everyone" --config "$work/open-launcher.conf"
cp -P "$work/prog/TAVPICK.EXE" "$work/prog/TAVEDIT.EXE" "$work/open/"
sed "s|^MENUPROG=.*|MENUPROG=$work/open|" "$work/admin.conf" > "$work/open-prog.conf"
refused 1 "refused: MENUPROG $work/open: $work/open is writable by everyone" --config "$work/open-prog.conf"
mkdir "$work/prog2"
cp "$bin/TAVPICK.EXE" "$work/prog2/TAVPICK.EXE" && chmod 775 "$work/prog2/TAVPICK.EXE"
sed "s|^MENUPROG=.*|MENUPROG=$work/prog2|" "$work/admin.conf" > "$work/group-shell.conf"
refused 1 "refused: the menu shell $work/prog2/TAVPICK.EXE: $work/prog2/TAVPICK.EXE is writable by its group" \
  --config "$work/group-shell.conf"
chmod 755 "$work/prog2/TAVPICK.EXE"
cp "$work/prog/TAVEDIT.EXE" "$work/prog2/TAVEDIT.EXE" && chmod 757 "$work/prog2/TAVEDIT.EXE"
refused 1 "refused: the menu editor $work/prog2/TAVEDIT.EXE: $work/prog2/TAVEDIT.EXE is writable by everyone" \
  --config "$work/group-shell.conf"
printf 'LAUNCHER=%s\nMENUS=%s\n' "$work/TAVLOOP.COM" "'user:tavlo-no-such-user /x'" > "$work/nobody.conf"
refused 1 "gives $user no menu folder" --config "$work/nobody.conf"
printf 'LAUNCHER=/x\nMENUS=%s\nCOMSPEC=/bin/sh\n' "'* /x'" > "$work/comspec.conf"
refused 1 "comspec.conf:3: unknown setting COMSPEC" --config "$work/comspec.conf"
# Users other than the test's own: root alone can become them.
if [ "$(id -u)" = 0 ]; then
  # A drive on a home folder that is not the user's own: the home of
  # "daemon" belongs to root.
  daemon_home=$(getent passwd daemon | cut -d: -f6)
  [ -d "$daemon_home" ] && [ "$(stat -c %u "$daemon_home")" != "$(id -u daemon)" ] ||
    fail "the user daemon has no home folder of another user's ($daemon_home)"
  # A configuration of another user's, who could change what the session runs.
  cp "$work/user.conf" "$work/foreign.conf" && chown nobody "$work/foreign.conf"
  refused 1 "refused: $work/foreign.conf belongs to user $(id -u nobody)" --config "$work/foreign.conf"
  printf 'LAUNCHER=%s\nMENUS=%s\nHOME_DRIVE=H\n' "$work/TAVLOOP.COM" "'* $work/alpha'" > "$work/home.conf"
  chmod 755 "$work"
  code=0
  out=$(setpriv --reuid=daemon --regid="$(id -g daemon)" --clear-groups timeout 10 "$bin/tavlo-login" \
        --config "$work/home.conf" 2>&1 </dev/null) || code=$?
  [ "$code" = 1 ] || fail "a drive on daemon's home ended with $code, not 1: $out"
  case $out in
    *"refused: HOME_DRIVE: the home folder $daemon_home belongs to user "*", not to you"*) ;;
    *) fail "a drive on daemon's home: \"$out\"" ;;
  esac

  # A locked session (the default) of the user nobody, on an installation,
  # a launcher and menus of root's, as an administrator sets them up: the
  # session has TAVLOCK=Y, and an entry at H:\ running pwd starts the
  # system's pwd, not the PWD.BAT the user put into that folder.
  inst=$work/inst
  mkdir -p "$inst/bin" "$inst/lib/tavlo"
  cp "$bin/tavlo-login" "$bin/tavloop" "$bin/tavcmd" "$inst/bin/"
  cp "$bin/TAVPICK.EXE" "$inst/lib/tavlo/"
  mine=$work/nobody-home
  mkdir -p "$mine" "$work/nobody-run"
  printf '@echo off\r\necho PLANTED\r\n' > "$mine/PWD.BAT"
  chown -R nobody "$mine" "$work/nobody-run"
  chmod 700 "$work/nobody-run"
  cat > "$work/locked.conf" <<END
LAUNCHER=$work/TAVLOOP.COM
MENUS='* $work/alpha'
TAVDRIVES='H=$mine'
END
  start_pane "cd \"$mine\" && setpriv --reuid=nobody --regid=$(id -g nobody) --clear-groups env XDG_RUNTIME_DIR=\"$work/nobody-run\" \"$inst/bin/tavlo-login\" --config \"$work/locked.conf\""
  wait_for "A. Alpha Entry"
  press C
  wait_for "Strike a key to return to the menu..."
  screen | grep -qx "Y" || fail "the locked session does not have TAVLOCK=Y"
  press Space
  wait_for "A. Alpha Entry"
  press B
  wait_for "Strike a key to return to the menu..."
  screen | grep -qx "$mine" || fail "the entry at H:\\ did not run the system's pwd in $mine"
  if screen | grep -q PLANTED; then fail "the locked session ran the PWD.BAT the user planted"; fi
  press Space
  wait_for "A. Alpha Entry"
  press M-x
  wait_for "PANE-ENDED 0"
fi

# LANG from the file is for log-ins that bring none: a stand-in shell notes
# the session's LANG and leaves at once.
mkdir -p "$work/langprog"
printf '#!/bin/sh\nprintf "%%s\\n" "${LANG-unset}" > "%s/lang"\n' "$work" > "$work/langprog/TAVPICK.EXE"
chmod 755 "$work/langprog/TAVPICK.EXE"
printf 'LAUNCHER=%s\nMENUS=%s\nMENUPROG=%s\nLANG=C.UTF-8\n' "$work/TAVLOOP.COM" "'* $work/beta LOCKED=no'" "$work/langprog" > "$work/lang.conf"
for brought in "LANG=fr_FR.UTF-8 fr_FR.UTF-8" "LANG= C.UTF-8" "unset:LANG C.UTF-8"; do
  set -- $brought
  case $1 in unset:*) before="unset LANG" ;; *) before="export $1" ;; esac
  rm -f "$work/lang"
  start_session "$bin" "$work/lang.conf" "$before"
  wait_for "PANE-ENDED 0"
  [ "$(cat "$work/lang")" = "$2" ] || fail "a log-in with $1 got LANG=$(cat "$work/lang"), not $2"
done

# Without a terminal (scp, sftp, a command through a forced command) nothing
# reaches standard output, which such a client reads as its protocol: the
# reason goes to standard error alone.
code=0
(cd "$work" && XDG_RUNTIME_DIR="$work/run" SSH_ORIGINAL_COMMAND="scp -f x" timeout 10 "$bin/tavlo-login" \
  --config "$work/user.conf" </dev/null >"$work/out" 2>"$work/err") || code=$?
[ "$code" = 1 ] || fail "tavlo-login without a terminal ended with $code, not 1"
[ ! -s "$work/out" ] || fail "tavlo-login without a terminal wrote on standard output: $(od -c "$work/out" | head -3)"
grep -q "^tavlo-login: no terminal" "$work/err" || fail "tavlo-login without a terminal said: $(cat "$work/err")"

# The EXAMPLE of tavlo.conf(5) as the rendered page shows it is a file that
# tavlo-login accepts: it gets past the file, to the rule that fits root
# (locked, which root's session cannot be) or to the launcher it names.
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$build/man/tavlo.conf.5" 2>/dev/null |
  sed -n '/^EXAMPLE$/,/^FILES$/p' | sed '1d;$d;s/^       //' > "$work/example.conf"
grep -q "^MENUS='$" "$work/example.conf" || fail "the rendered EXAMPLE has no MENUS: $(cat "$work/example.conf")"
if [ "$(id -u)" = 0 ]; then
  refused 1 "root's session cannot be locked" --config "$work/example.conf"
else
  refused 1 "refused: LAUNCHER /srv/tavlo/TAVLOOP.COM" --config "$work/example.conf"
fi
echo "login: passed"

#!/bin/sh
# tavlo-login --audit USER: what the user would reach past the menu, judged
# for that user (users of the test's own: nobody and daemon, whom root
# becomes), one line each, exit code 1 when there is a finding and 0 for a
# clean set-up; refused to anyone but root.
#
# Usage: audit_test.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: audit_test.sh BUILD_DIR}" && pwd)
name=audit
. "$(dirname "$0")/lib.sh"
bin=$build/bin
chmod 755 "$work"

audit() {  # code config user [arguments...]: sets out; tavlo-login --audit ends with the code
  want_code=$1 conf=$2 who=$3
  shift 3
  code=0
  out=$(timeout 20 "$bin/tavlo-login" --config "$conf" --audit "$who" "$@" 2>&1 </dev/null) || code=$?
  [ "$code" = "$want_code" ] || fail "--audit $who with $conf ended with $code, not $want_code: $out"
}
says() {  # line: the output has the line
  printf '%s\n' "$out" | grep -qxF -e "$1" || fail "--audit did not say \"$1\": $out"
}
starts() {  # text: a line of the output starts with the text
  printf '%s\n' "$out" | grep -qF -e "$1" || fail "--audit has no line with \"$1\": $out"
}

code=0
out=$(timeout 10 "$bin/tavlo-login" --audit 2>&1 </dev/null) || code=$?
[ "$code" = 2 ] || fail "--audit without a user ended with $code, not 2: $out"

if [ "$(id -u)" != 0 ]; then
  code=0
  out=$(timeout 10 "$bin/tavlo-login" --audit "$(id -un)" 2>&1 </dev/null) || code=$?
  [ "$code" = 1 ] || fail "--audit by a user who is not root ended with $code, not 1: $out"
  starts "--audit is for root alone"
  echo "audit: passed (as a user who is not root: the refusal alone)"
  exit 0
fi
code=0
out=$(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups timeout 10 "$bin/tavlo-login" \
      --audit nobody 2>&1 </dev/null) || code=$?
[ "$code" = 1 ] || fail "--audit by nobody ended with $code, not 1: $out"
starts "--audit is for root alone"
for who in "" tavlo-no-such-user; do
  code=0
  out=$(timeout 10 "$bin/tavlo-login" --audit "$who" 2>&1 </dev/null) || code=$?
  [ "$code" = 1 ] || fail "--audit \"$who\" ended with $code, not 1: $out"
  starts "--audit: there is no user $who"
done

# A clean set-up: a locked session whose one entry runs the system's date
# from C:\ (the host's root), and a PATH of root's folders alone.
cat > "$work/clean.toml" <<'END'
[menu.MAIN]

[[menu.MAIN.entry]]
text = "Date and Time"
location = 'C:\'
command = "date"
pause = true
END
mkdir "$work/clean" "$work/open"
"$bin/tavmenu" compile "$work/clean.toml" "$work/clean" >/dev/null || fail "tavmenu compile clean.toml failed"

# What daemon reaches: a program in a folder of daemon's own (drive T:),
# which is also on PATH, a shell, and the command interpreter without /C.
# The interpreter with /C runs one command and is no shell.
mkdir "$work/tools"
printf '#!/bin/sh\necho tool\n' > "$work/tools/tool"
chmod 755 "$work/tools/tool"
chown -R daemon "$work/tools"
cat > "$work/open.toml" <<'END'
[menu.MAIN]

[[menu.MAIN.entry]]
text = "Tool"
location = 'T:\'
command = 'T:\TOOL'

[[menu.MAIN.entry]]
text = "Gone"
location = 'T:\GONE'
command = 'TOOL'

[[menu.MAIN.entry]]
text = "Sub"
submenu = "SUB"

[menu.SUB]

[[menu.SUB.entry]]
text = "Bash"
location = 'C:\'
command = "bash"

[[menu.SUB.entry]]
text = "Interpreter"
location = 'C:\'
command = "tavcmd"

[[menu.SUB.entry]]
text = "One Command"
location = 'C:\'
command = "tavcmd /C dir"
END
"$bin/tavmenu" compile "$work/open.toml" "$work/open" >/dev/null || fail "tavmenu compile open.toml failed"

cat > "$work/tavlo.conf" <<END
LAUNCHER=$work/TAVLOOP.COM
MENUS='
  user:daemon  $work/open
  *            $work/clean
'
PATH=/usr/bin:/bin
END
# Where sshd is installed, a clean set-up also closes the log-in over ssh:
# a configuration of the test's own gives nobody the menu alone. sshd -T
# needs its privilege separation folder, which starting the service makes.
closed=
if sshd=$(command -v sshd || ls /usr/sbin/sshd 2>/dev/null); then
  mkdir -p /run/sshd
  ssh-keygen -q -t ed25519 -N '' -f "$work/host_key" || fail "ssh-keygen failed"
  cat > "$work/sshd_closed" <<END
HostKey $work/host_key
Match User nobody
  ForceCommand $bin/tavlo-login
  DisableForwarding yes
  PermitTTY yes
END
  closed="--sshd-config $work/sshd_closed"
fi
# shellcheck disable=SC2086  # closed is empty or an option and its value
audit 0 "$work/tavlo.conf" nobody $closed
says "note: menus $work/clean (MENUS line 4), launcher $work/TAVLOOP.COM"
says "note: the session is locked"
if printf '%s\n' "$out" | grep -v '^note: '; then fail "a clean set-up has findings: $out"; fi

sed "s|^PATH=.*|PATH=/usr/bin:/bin:$work/tools\nTAVDRIVES='T=$work/tools'|" "$work/tavlo.conf" > "$work/open.conf"
audit 1 "$work/open.conf" daemon
says "note: menus $work/open (MENUS line 3), launcher $work/TAVLOOP.COM"
says "MAIN.MNU A (\"Tool\"): the user can change its folder: $work/tools belongs to you"
says "MAIN.MNU A (\"Tool\"): the user can change the program it runs: $work/tools/tool belongs to you"
says "note: MAIN.MNU B (\"Gone\"): its location T:\\GONE cannot be entered"
if printf '%s\n' "$out" | grep -v '^note: ' | grep -qF '"Gone"'; then fail "a location that cannot be entered was judged: $out"; fi
starts "SUB.MNU A (\"Bash\"): starts the command shell bash"
starts "SUB.MNU B (\"Interpreter\"): starts the command shell tavcmd"
if printf '%s\n' "$out" | grep -qF '"One Command"'; then fail "tavcmd /C was taken for a shell: $out"; fi
says "PATH: the user can change the folder $work/tools: $work/tools belongs to you"

# An unlocked session is a finding of its own.
printf 'LAUNCHER=%s\nMENUS=%s\nPATH=/usr/bin:/bin\n' "$work/TAVLOOP.COM" "'* $work/clean LOCKED=no'" > "$work/unlocked.conf"
audit 1 "$work/unlocked.conf" nobody
starts "session: not locked (LOCKED=no)"

# What sshd -T tells for the user is read as sshd prints it: a stand-in
# sshd first along PATH gives an open set-up, forwarding on.
mkdir -p "$work/stub-bin"
cat > "$work/stub-bin/sshd" <<'END'
#!/bin/sh
printf '%s\n' 'allowtcpforwarding yes' 'permittty yes' 'subsystem sftp internal-sftp'
END
chmod 755 "$work/stub-bin/sshd"
saved_path=$PATH
PATH="$work/stub-bin:$PATH"
audit 1 "$work/tavlo.conf" nobody
PATH=$saved_path
starts "sshd: allowtcpforwarding yes:"
starts "sshd: subsystem sftp internal-sftp:"
starts "sshd: no forcecommand:"

# sshd's settings for the user, from a configuration of the test's own.
if [ -n "$closed" ]; then
  cat > "$work/sshd_config" <<END
HostKey $work/host_key
AllowTcpForwarding yes
Subsystem sftp internal-sftp
END
  audit 1 "$work/tavlo.conf" nobody --sshd-config "$work/sshd_config"
  starts "sshd: allowtcpforwarding yes:"
  starts "sshd: subsystem sftp internal-sftp:"
  starts "sshd: no forcecommand:"
  audit 0 "$work/tavlo.conf" nobody --sshd-config "$work/sshd_closed"
else
  audit 0 "$work/tavlo.conf" nobody
  says "note: sshd is not installed: there is no log-in over ssh to check"
fi
echo "audit: passed"

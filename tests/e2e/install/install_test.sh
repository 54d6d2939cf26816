#!/bin/sh
# The installation: this build installed into a staging folder (DESTDIR) by
# the command that `make install` runs, then the whole cycle from the
# installed files alone, then `make uninstall`'s removal, which takes the
# users' stale session folders too.
#
# Usage: install_test.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: install_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
name=install
. "$(dirname "$0")/lib.sh"

prefix=/usr/local
dest=$work/dest
top=$dest$prefix
# With the umask of an administrator who keeps files private: what every
# user needs stays readable.
(umask 077 && DESTDIR=$dest cmake --install "$build" --prefix "$prefix" --strip >/dev/null) || fail "cmake --install failed"
bad_modes=$(find "$dest" -mindepth 1 \( \( -type d ! -perm 0755 \) -o \( -path "$top/bin/*" ! -perm 0755 \) \
            -o \( -path "$top/lib/tavlo/*" ! -perm 0755 \) -o \( -path "$top/share/*" -type f ! -perm 0644 \) \) -print)
[ -z "$bad_modes" ] || fail "installed with the umask's modes: $(ls -ld $bad_modes)"

# Where everything goes, and nothing else in the program folders.
bin_programs="tavcmd tavkeys tavlo-login tavloop tavmenu tavsetup"
lib_programs="TAVPICK.EXE"
[ -x "$build/bin/TAVEDIT.EXE" ] && lib_programs="TAVEDIT.EXE $lib_programs"
[ "$(LC_ALL=C ls "$top/bin" | tr '\n' ' ')" = "$bin_programs " ] || fail "bin holds $(LC_ALL=C ls "$top/bin" | tr '\n' ' ')"
[ "$(LC_ALL=C ls "$top/lib/tavlo" | tr '\n' ' ')" = "$lib_programs " ] || fail "lib/tavlo holds $(LC_ALL=C ls "$top/lib/tavlo" | tr '\n' ' ')"
for program in $bin_programs $lib_programs; do
  page=$(echo "${program%.EXE}" | tr 'A-Z' 'a-z').1
  [ -f "$top/share/man/man1/$page" ] || fail "$program has no man page $page"
done
for file in share/man/man7/tavlo.7 share/man/man5/tavlo.conf.5 share/doc/tavlo/README.md \
            share/doc/tavlo/examples/menus.toml share/doc/tavlo/examples/tavlo.conf \
            share/doc/tavlo/examples/rsyslog-forward.conf share/doc/tavlo/examples/rsyslog-loghost.conf; do
  [ -f "$top/$file" ] || fail "$file is not installed"
done
for program in "$top"/bin/* "$top"/lib/tavlo/*; do
  if readelf -S "$program" | grep -qF .symtab; then fail "$program is not stripped"; fi
done

installed_cycle "$top/bin" "$top/share/doc/tavlo"

# Uninstalling removes every file, Tavlo's own folders and the stale session
# folders, and keeps those of running sessions.
lay_out_session_folders "$dest"
"$root/dist/uninstall.sh" "$build" "$prefix" "$dest" >/dev/null || fail "uninstall.sh failed"
check_session_folders "$dest"
rm -rf "$dest/tmp" "$dest/run"
left=$(find "$dest" ! -type d)
[ -z "$left" ] || fail "uninstall left $left"
for folder in lib/tavlo share/doc/tavlo; do
  [ ! -e "$top/$folder" ] || fail "uninstall left the folder $folder"
done
echo "install: passed"

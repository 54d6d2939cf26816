#!/bin/sh
# The Debian package: built from this build by the script `make deb` runs,
# its control data (the dependencies cover every library the programs
# link), installed with dpkg into a scratch root, the installed programs
# run there through the whole cycle, and removed again.
#
# Usage: deb_test.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: deb_test.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../../.." && pwd)
name=deb
. "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$("$root/dist/deb.sh" "$build" "$work") || fail "dist/deb.sh failed"
[ "$(basename "$deb")" = "tavlo_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is named $deb"
[ "$(dpkg-deb -f "$deb" Package)" = tavlo ] || fail "the package is not called tavlo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
if dpkg-deb -c "$deb" | grep -q ' \./etc/'; then fail "the package installs into /etc: $(dpkg-deb -c "$deb" | grep ' \./etc/')"; fi
dpkg-deb -c "$deb" | grep -q ' \./usr/share/doc/tavlo/examples/tavlo.conf$' || fail "the package has no example tavlo.conf"

# A scratch root with an empty package database.
scratch=$work/root
mkdir -p "$scratch/var/lib/dpkg/info" "$scratch/var/lib/dpkg/updates" "$scratch/etc"
: > "$scratch/var/lib/dpkg/status"
# The maintainer scripts run outside the scratch root, which has no shell,
# and find it in DPKG_ROOT.
dpkg_() { dpkg --root="$scratch" --log=/dev/null --force-not-root --force-script-chrootless "$@"; }
# The administrator's own configuration, written before the package came.
printf 'LAUNCHER=/srv/tavlo/TAVLOOP.COM\n' > "$scratch/etc/tavlo.conf"
dpkg_ --force-depends -i "$deb" >/dev/null 2>&1 || fail "dpkg could not install the package"
[ "$(dpkg_ -s tavlo | sed -n 's/^Status: //p')" = "install ok installed" ] || fail "dpkg does not list tavlo as installed"

# Each library an installed program links comes from a package that the
# package depends on.
depends_on() { printf '%s\n' "$depends" | tr ',' '\n' | awk '{ print $1 }' | grep -qx "$1"; }
owner_of() {  # library file: the package that holds it
  for file in "$1" "$(readlink -f "$1")"; do
    owner=$(dpkg -S "$file" 2>/dev/null | head -n 1 | sed 's/:.*//')
    [ -n "$owner" ] && { echo "$owner"; return; }
  done
}
for program in "$scratch"/usr/bin/* "$scratch"/usr/lib/tavlo/*; do
  for library in $(ldd "$program" 2>/dev/null | sed -n 's/.* => \(\/[^ ]*\) .*/\1/p'); do
    owner=$(owner_of "$library")
    depends_on "$owner" || fail "$(basename "$program") links $library of \"$owner\", not among the dependencies: $depends"
  done
done

for program in "$scratch"/usr/bin/*; do
  "$program" --version | grep -q "^$(basename "$program") " || fail "$program --version did not answer"
done
"$scratch/usr/lib/tavlo/TAVPICK.EXE" --version | grep -q "^TAVPICK " || fail "TAVPICK.EXE --version did not answer"

installed_cycle "$scratch/usr/bin" "$scratch/usr/share/doc/tavlo"

# Removing takes the stale session folders and keeps those of running
# sessions; neither removing nor purging touches the administrator's
# /etc/tavlo.conf, which the package never installed.
lay_out_session_folders "$scratch"
dpkg_ -r tavlo >/dev/null 2>&1 || fail "dpkg could not remove the package"
[ ! -e "$scratch/usr/bin/tavloop" ] && [ ! -e "$scratch/usr/lib/tavlo" ] || fail "removing left programs behind"
check_session_folders "$scratch"
dpkg_ -P tavlo >/dev/null 2>&1 || fail "dpkg could not purge the package"
[ "$(cat "$scratch/etc/tavlo.conf")" = "LAUNCHER=/srv/tavlo/TAVLOOP.COM" ] || fail "the package changed or took /etc/tavlo.conf"
echo "deb: passed"

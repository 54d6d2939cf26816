#!/bin/sh
# Removes the session folders of Tavlo that no running session holds: a
# launcher session keeps a folder of its own in the user's private folder
# (/tmp/tavlo-UID/XXXXXXXX, or $XDG_RUNTIME_DIR/tavlo/XXXXXXXX with
# /run/user/UID as XDG_RUNTIME_DIR) and holds a lock on it while it runs;
# one that was killed outright leaves its folder behind. A folder whose lock
# is held belongs to a running session and stays. A session makes its
# folder and takes its lock while it holds the private folder's lock, so
# each folder is looked at under that lock too, and one just made is never
# taken for a stale one. Each folder is removed with its owner's rights, so
# that nothing its owner could not remove goes.
#
# Usage: dist/stale_sessions.sh --root ROOT   (make uninstall; ROOT "" for /)
#        as the package's postrm: remove and purge clean up under $DPKG_ROOT,
#        the other actions do nothing.
set -eu

case ${1:-} in
  --root) root=${2:-} ;;
  remove | purge) root=${DPKG_ROOT:-} ;;
  *) exit 0 ;;
esac

me=$(id -u)

# The uid a folder belongs to, when it is a folder and no link.
owner() { [ -d "$1" ] && [ ! -L "$1" ] && stat -c %u "$1"; }

clean() {  # private folder, its user's uid
  [ "$(owner "$1" || true)" = "$2" ] || return 0
  for folder in "$1"/[0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F]; do
    [ "$(owner "$folder" || true)" = "$2" ] || continue
    if [ "$me" = "$2" ]; then
      as_owner=""
    elif [ "$me" = 0 ]; then
      as_owner="setpriv --reuid=$2 --regid=$(stat -c %g "$folder") --clear-groups"
    else
      continue
    fi
    if $as_owner flock -w 10 "$1" flock -n "$folder" rm -rf -- "$folder"; then
      echo "removed the stale session folder $folder"
    else
      echo "kept $folder: its session is running or starting"
    fi
  done
}

for private in "$root"/tmp/tavlo-[0-9]*; do
  clean "$private" "${private##*/tavlo-}"
done
for runtime in "$root"/run/user/[0-9]*; do
  clean "$runtime/tavlo" "${runtime##*/}"
done
exit 0

#!/bin/sh
# Removes what `make install` put under PREFIX (in DESTDIR): the files that
# installing this tree gives, found by installing it into a scratch folder,
# and then the folders of Tavlo's own that are left empty; and the users'
# stale session folders (in DESTDIR), those of running sessions kept.
#
# Usage: dist/uninstall.sh BUILD_DIR PREFIX [DESTDIR]
set -eu

build=${1:?usage: uninstall.sh BUILD_DIR PREFIX [DESTDIR]}
prefix=${2:?usage: uninstall.sh BUILD_DIR PREFIX [DESTDIR]}
destdir=${3:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null

(cd "$scratch" && find . ! -type d) | while IFS= read -r file; do
  target=$destdir/${file#./}
  if [ -e "$target" ] || [ -L "$target" ]; then
    rm -f "$target"
    echo "removed $target"
  fi
done
for folder in share/doc/tavlo/examples share/doc/tavlo lib/tavlo; do
  rmdir "$destdir$prefix/$folder" 2>/dev/null || true
done
"$(dirname "$0")/stale_sessions.sh" --root "$destdir"

#!/bin/sh
# Builds the Debian package of Tavlo from a built tree: installs it under
# /usr into a scratch folder, adds what a Debian package carries (compressed
# man pages, copyright, changelog, lintian overrides, a postrm that removes
# the users' stale session folders, control data with the dependencies of
# what the programs link) and packs it with dpkg-deb. Prints the path of the
# package. /etc/tavlo.conf is the administrator's alone: the package ships
# the example in /usr/share/doc/tavlo/examples and never installs, changes
# or removes that file.
#
# Usage: dist/deb.sh BUILD_DIR OUT_DIR
# DEB_MAINTAINER names the maintainer (default: the Tavlo Developers).
set -eu

build=$(cd "${1:?usage: deb.sh BUILD_DIR OUT_DIR}" && pwd)
out=$(cd "${2:?usage: deb.sh BUILD_DIR OUT_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
maintainer=${DEB_MAINTAINER:-Tavlo Developers <tavlo@example.org>}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "deb: $build is not a configured build tree" >&2; exit 1; }
arch=$(dpkg --print-architecture)
stamp=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
pkg=$scratch/pkg
doc=$pkg/usr/share/doc/tavlo

DESTDIR=$pkg cmake --install "$build" --prefix /usr --strip >/dev/null
strip --remove-section=.comment --remove-section=.note "$pkg"/usr/bin/* "$pkg"/usr/lib/tavlo/*
find "$pkg/usr/share/man" -type f -exec gzip -9n {} +
install -m 644 "$root/dist/copyright" "$doc/copyright"
install -D -m 644 "$root/dist/lintian-overrides" "$pkg/usr/share/lintian/overrides/tavlo"
cat > "$doc/changelog" <<END
tavlo ($version) unstable; urgency=medium

  * Built from the Tavlo source tree.

 -- $maintainer  $(date -u -R -d "@$stamp")
END
gzip -9n "$doc/changelog"

# The dependencies: the libraries the programs link, as the libraries'
# own packages name them.
mkdir -p "$scratch/shlibs/debian"
printf 'Source: tavlo\n\nPackage: tavlo\nArchitecture: any\n' > "$scratch/shlibs/debian/control"
depends=$(cd "$scratch/shlibs" &&
  dpkg-shlibdeps -O "$pkg"/usr/bin/* "$pkg"/usr/lib/tavlo/* 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "deb: dpkg-shlibdeps named no dependencies" >&2; exit 1; }

mkdir -p "$pkg/DEBIAN"
install -m 755 "$root/dist/stale_sessions.sh" "$pkg/DEBIAN/postrm"
(cd "$pkg" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$pkg/DEBIAN/md5sums"
cat > "$pkg/DEBIAN/control" <<END
Package: tavlo
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
Depends: $depends
Section: utils
Priority: optional
Description: full-screen text-mode menu system for terminals and SSH log-ins
 Tavlo shows a full-screen menu of up to 26 entries lettered A to Z, each a
 program or a sub-menu. Choosing an entry runs the program and brings the
 menu back; entries can ask for a password or for parameters. A launcher
 brings the menu back after every program, an installer writes the launcher
 with the two header lines of the menu screen, tavmenu writes the menu files
 from a readable text, and tavlo-login lets users land in the menu when they
 log in over SSH.
END
chmod 644 "$pkg/DEBIAN/md5sums" "$pkg/DEBIAN/control"

deb=$out/tavlo_${version}_$arch.deb
dpkg-deb --root-owner-group --build "$pkg" "$deb" >/dev/null
echo "$deb"

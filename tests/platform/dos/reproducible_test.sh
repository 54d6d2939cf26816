#!/bin/sh
# The DOS package built twice from the same files, a few seconds apart and
# under another umask, is the same bytes: the zip and the floppy image. Its
# times are the given date, and the image's serial number comes from it.
#   reproducible_test.sh PACKAGE_CMAKE BUILD_DOS_DIR README MFORMAT MCOPY MMD ZIP
set -u
package=$1 dos=$2 readme=$3 mformat=$4 mcopy=$5 mmd=$6 zip=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-reproducible.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
failed=0
fail() { echo "FAIL $*"; failed=1; }

epoch=1700000000  # 2023-11-14 22:13:20 UTC
build() {  # folder umask
  mkdir -p "$work/$1"
  (umask "$2" && cmake -DOUT="$work/$1" \
    -DPROGRAMS="$dos/TAVPICK.EXE,$dos/TAVSETUP.EXE,$dos/TAVEDIT.EXE,$dos/TAVLOOP.COM" \
    -DLSM="$dos/TAVLO.LSM" -DREADME="$readme" -DMENUS="$dos/menus" \
    -DEPOCH=$epoch -DMFORMAT="$mformat" -DMCOPY="$mcopy" -DMMD="$mmd" -DZIP="$zip" -P "$package") >"$work/$1.out" 2>&1 ||
    { fail "the package in $1 was not built:"; cat "$work/$1.out"; }
}

build first 022
sleep 2
build second 077
for file in tavlo.zip tavlo.img; do
  cmp -s "$work/first/$file" "$work/second/$file" || fail "$file differs between two builds"
done

dates=$(unzip -Z -T "$work/first/tavlo.zip" | awk '/^-/ { print $(NF - 1) }' | sort -u)
[ "$dates" = "20231114.221320" ] || fail "zip entry times are not the given date: $dates"
export MTOOLS_SKIP_CHECK=1
listing=$(TZ=UTC mdir -i "$work/first/tavlo.img" ::BIN) || fail "the image's BIN cannot be listed"
echo "$listing" | grep -q "TAVPICK  EXE .* 2023-11-14  22:13" || fail "TAVPICK.EXE in the image is not dated 2023-11-14 22:13:"
echo "$listing" | grep -q "Volume Serial Number is 6553-F100" || fail "the serial number does not come from the date: $listing"

[ "$failed" = 0 ] && echo "reproducible: both builds the same bytes"
exit "$failed"

#!/bin/sh
# The DOS package and the floppy image hold the programs, the manual in
# CR LF, the package description and the sample menus.
#   package_test.sh BUILD_DOS_DIR
set -u
dos=$1
failed=0
fail() { echo "FAIL $*"; failed=1; }

expected="APPINFO/TAVLO.LSM BIN/TAVPICK.EXE BIN/TAVSETUP.EXE BIN/TAVEDIT.EXE BIN/TAVLOOP.COM DOC/README.TXT MENUS/MAIN.MNU MENUS/TOOLS.MNU MENUS/ADMIN.MNU"

listing=$(unzip -Z1 "$dos/tavlo.zip") || fail "tavlo.zip cannot be listed"
for file in $expected; do
  echo "$listing" | grep -qx "$file" || fail "tavlo.zip lacks $file"
done

export MTOOLS_SKIP_CHECK=1
[ "$(stat -c %s "$dos/tavlo.img")" = 1474560 ] || fail "tavlo.img is not a 1.44 MB image"
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-package.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
for file in $expected; do
  if mcopy -n -i "$dos/tavlo.img" "::$file" "$work/from-image" 2>/dev/null; then
    unzip -p "$dos/tavlo.zip" "$file" >"$work/from-zip"
    cmp -s "$work/from-image" "$work/from-zip" || fail "$file differs between the image and the zip"
  else
    fail "tavlo.img lacks $file"
  fi
  cmp -s "$work/from-zip" "$dos/$(basename "$file")" 2>/dev/null ||
    case "$file" in BIN/*) fail "$file is not the built program" ;; esac
done

unzip -p "$dos/tavlo.zip" DOC/README.TXT >"$work/readme"
[ -s "$work/readme" ] || fail "README.TXT is empty"
lf=$(tr -cd '\n' <"$work/readme" | wc -c)
crlf=$(grep -c "$(printf '\r')\$" "$work/readme")
[ "$lf" = "$crlf" ] || fail "README.TXT: $lf lines, $crlf of them end in CR LF"
unzip -p "$dos/tavlo.zip" APPINFO/TAVLO.LSM | head -1 | grep -q '^Begin3' || fail "TAVLO.LSM does not begin with Begin3"

[ "$failed" = 0 ] && echo "package: all files in place"
exit "$failed"

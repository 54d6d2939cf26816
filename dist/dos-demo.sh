#!/bin/sh
# Sets up the DOS demo installation of Tavlo and starts it in DOSBox.
#
# Usage: dist/dos-demo.sh [--prepare] [--demo-dir DIR] [BUILD_DIR]
#
# BUILD_DIR (default: build) must hold the DOS build in BUILD_DIR/dos. The
# installation goes to DIR (default: BUILD_DIR/dos/demo), which DOSBox
# mounts as C::
#   TAVLO\BIN\    TAVPICK.EXE, TAVSETUP.EXE, TAVEDIT.EXE, TAVLOOP.COM
#   TAVLO\MENUS\  the sample menus, compiled from examples/dos-menus.toml
#   TAVLO\DOC\    README.TXT
#   TEMP\         the hand-off folder (MENUTEMP), with TAVEDIT.EXE in it so
#                 that Alt-C opens the menu editor
#   DEMO.BAT      sets MENUFILE, MENUPROG and MENUTEMP and starts the cycle
# TAVLOOP.COM is written by TAVSETUP.EXE with the demo's two header lines,
# typed by the input feeder of the DOS tests in a headless DOSBox.
# With --prepare the script stops there; otherwise DOSBox opens a window.
set -eu

prepare_only=0
demo=
build_dir=
while [ $# -gt 0 ]; do
  case "$1" in
    --prepare) prepare_only=1 ;;
    --demo-dir) shift; demo=${1:?--demo-dir needs a folder} ;;
    --help|-h) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "dos-demo: unknown option $1" >&2; exit 2 ;;
    *) build_dir=$1 ;;
  esac
  shift
done

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${build_dir:-$root/build}" 2>/dev/null && pwd) || { echo "dos-demo: no build folder; run make dos first" >&2; exit 1; }
dos=$build_dir/dos
writer=$build_dir/bin/dos_demo_launcher
for file in "$dos/TAVPICK.EXE" "$dos/TAVSETUP.EXE" "$dos/TAVEDIT.EXE" "$writer"; do
  [ -f "$file" ] || { echo "dos-demo: $file is missing; run make dos first" >&2; exit 1; }
done
command -v dosbox >/dev/null || { echo "dos-demo: DOSBox is not installed (Debian package dosbox)" >&2; exit 1; }

demo=${demo:-$dos/demo}
case "$demo" in
  *\"*) echo "dos-demo: the folder $demo holds a \" and cannot be mounted in DOSBox" >&2; exit 1 ;;
esac
mkdir -p "$demo/TAVLO/BIN" "$demo/TAVLO/MENUS" "$demo/TAVLO/DOC" "$demo/TEMP"
demo=$(cd "$demo" && pwd)
rm -f "$demo/TEMP/"* "$demo/TAVLO/MENUS/"* "$demo/TAVLO/BIN/"*
cp "$dos"/*.EXE "$demo/TAVLO/BIN/"
cp "$dos/TAVEDIT.EXE" "$demo/TEMP/"
cp "$dos/menus/"*.MNU "$demo/TAVLO/MENUS/"
cp "$dos/package/DOC/README.TXT" "$demo/TAVLO/DOC/"
printf '%s\r\n' '@ECHO OFF' \
  'SET MENUFILE=C:\TAVLO\MENUS' 'SET MENUPROG=C:\TAVLO\BIN' 'SET MENUTEMP=C:\TEMP' \
  'C:\TAVLO\BIN\TAVLOOP' >"$demo/DEMO.BAT"

# The launcher, with the header lines of the demo's menu screen built in.
"$writer" "$dos/TAVSETUP.EXE" "$demo/TAVLO/BIN" "Tavlo DOS Demo" "Menus compiled from examples/dos-menus.toml" || {
  echo "dos-demo: TAVSETUP.EXE could not write TAVLOOP.COM" >&2
  exit 1
}
echo "dos-demo: the installation is ready in $demo (C: in DOSBox; start it with DEMO)"
[ "$prepare_only" = 1 ] && exit 0

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "dos-demo: DOSBox opens a window and there is no display here (DISPLAY is not set)." >&2
  echo "dos-demo: on a machine with one, mount $demo as C: in DOSBox and type DEMO." >&2
  exit 1
fi
exec dosbox -c "mount c \"$demo\"" -c "c:" -c "DEMO"

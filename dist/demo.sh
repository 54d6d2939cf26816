#!/bin/sh
# Sets up the demo installation of Tavlo and starts it in this terminal.
#
# Usage: dist/demo.sh [--prepare] [--demo-dir DIR] [BUILD_DIR]
#
# BUILD_DIR (default: build) must hold the built programs in BUILD_DIR/bin.
# The installation goes to DIR (default: BUILD_DIR/demo):
#   MENUS/        the menu files, compiled from examples/menus.toml
#   TEMP/         the hand-off folder (MENUTEMP), private to the user, with a
#                 link to the menu editor TAVEDIT.EXE: the demo user is the
#                 administrator, so Alt-C in the menu opens the editor
#   TAVLOOP.COM   the launcher, written by the installer with two header lines
#   tavlo         a script that starts the launcher with the right settings
# With --prepare the script stops there; otherwise it starts the launcher.
set -eu

prepare_only=0
demo_dir=
build_dir=
while [ $# -gt 0 ]; do
  case "$1" in
    --prepare) prepare_only=1 ;;
    --demo-dir) shift; demo_dir=${1:?--demo-dir needs a folder} ;;
    --help|-h) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "demo: unknown option $1" >&2; exit 2 ;;
    *) build_dir=$1 ;;
  esac
  shift
done

root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(cd "${build_dir:-$root/build}" 2>/dev/null && pwd) || { echo "demo: no build folder; run make first" >&2; exit 1; }
bin=$build_dir/bin
demo_dir=${demo_dir:-$build_dir/demo}
mkdir -p "$demo_dir"
demo_dir=$(cd "$demo_dir" && pwd)

for program in tavmenu tavsetup tavloop tavcmd TAVPICK.EXE TAVEDIT.EXE; do
  [ -x "$bin/$program" ] || { echo "demo: $bin/$program is missing; run make first" >&2; exit 1; }
done
# The folders go into TAVDRIVES (";" and "=" separate it) and into the start
# script in single quotes.
for folder in "$root" "$bin" "$demo_dir"; do
  case "$folder" in
    *[\;=\']*) echo "demo: the folder $folder holds ; = or ' and cannot be mapped to a drive" >&2; exit 1 ;;
  esac
done

# Menus and the private hand-off folder.
rm -rf "$demo_dir/MENUS" "$demo_dir/TEMP" "$demo_dir/TAVLOOP.COM"
mkdir -p "$demo_dir/MENUS" "$demo_dir/TEMP"
chmod 700 "$demo_dir/TEMP"
ln -s "$bin/TAVEDIT.EXE" "$demo_dir/TEMP/TAVEDIT.EXE"
"$bin/tavmenu" compile "$root/examples/menus.toml" "$demo_dir/MENUS" >/dev/null
"$bin/tavmenu" check "$demo_dir/MENUS" 2>/dev/null

# The launcher, with the two header lines given on the installer's command
# line (its reason, if any, goes to standard error).
(cd "$demo_dir" &&
  timeout 30 "$bin/tavsetup" --line1 "Tavlo Demo Installation" \
    --line2 "Menus from menus.toml in the examples folder" </dev/null >/dev/null) ||
  { echo "demo: the installer wrote no TAVLOOP.COM" >&2; exit 1; }

# The start script: drives D: (the installation), P: (the programs) and
# R: (this repository, read by some entries); C: stays the host root.
cat > "$demo_dir/tavlo" <<START
#!/bin/sh
# Starts the Tavlo demo installation (written by dist/demo.sh).
cd '$demo_dir' || exit 1
TAVDRIVES='D=$demo_dir;P=$bin;R=$root'
MENUFILE='D:\\MENUS'
MENUTEMP='D:\\TEMP'
MENUPROG='P:'
export TAVDRIVES MENUFILE MENUTEMP MENUPROG
unset COMSPEC TAVKEY
exec '$bin/tavloop' TAVLOOP.COM
START
chmod 755 "$demo_dir/tavlo"

if [ "$prepare_only" = 1 ]; then
  echo "demo installation ready in $demo_dir; start it with $demo_dir/tavlo"
  exit 0
fi

size=$(stty size 2>/dev/null || echo "25 80")
if [ "${size% *}" -lt 24 ] || [ "${size#* }" -lt 80 ]; then
  echo "demo: the menu needs a terminal of at least 80 x 24; this one is ${size#* } x ${size% *}" >&2
fi
cat <<INFO
Starting the Tavlo demo (menus from examples/menus.toml).
Passwords: DEMO for System Information, ADMIN for the Administration menu.
Choose with a letter or Enter, go back with Esc, leave with Alt-X.
Alt-C edits the menu on screen (F1 there shows the editor's keys).
INFO
sleep 2
"$demo_dir/tavlo"
echo "To start the demo again: $demo_dir/tavlo"

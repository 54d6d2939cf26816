#!/bin/sh
# Compiles every freestanding source for the 16-bit target, with the flags
# of the DOS build, and checks that its objects call nothing but the
# machine seam and what the DOS run time provides (the few string-memory
# functions, the 64-bit division helpers and the library's throw helpers),
# or each other.
#   check.sh <repository root> [folder of generated headers]
set -u
root=${1:?usage: check.sh <repository root> [folder of generated headers]}
generated=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-freestanding.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

flags="$(grep -v '^#' "$root/platform/dos/freestanding.flags" | tr '\n' ' ') -I$root${generated:+ -I$generated}"

# The freestanding layers; hosted files (*_host.cpp, host/ folders) and
# program entry files are left out by design.
sources=$(
  for dir in core toolkit menu shell setup editor launcher/runtime; do
    [ -d "$root/$dir" ] || continue
    find "$root/$dir" -name '*.cpp' ! -path '*/host/*' ! -name '*_host.cpp' ! -name 'main.cpp' ! -name '*_main.cpp'
  done | sort
)
if [ -z "$sources" ]; then
  echo "no freestanding sources under $root" >&2
  exit 1
fi

failed=0
count=0
for src in $sources; do
  count=$((count + 1))
  rel=${src#"$root"/}
  obj="$work/$(echo "$rel" | tr '/' '_').o"
  # shellcheck disable=SC2086
  if ! g++ $flags -c "$src" -o "$obj" 2>"$work/errors"; then
    echo "does not compile freestanding: $rel"
    cat "$work/errors"
    failed=1
  fi
done

# Every symbol some checked object defines may be called by the others.
for obj in "$work"/*.o; do
  [ -e "$obj" ] && nm --defined-only "$obj" | awk '{ print $NF }'
done | sort -u >"$work/defined"

for obj in "$work"/*.o; do
  [ -e "$obj" ] || continue
  nm -u "$obj" | awk '{ print $NF }' | sort -u >"$work/undefined"
  comm -23 "$work/undefined" "$work/defined" >"$work/foreign"
  while read -r sym; do
    name=$(echo "$sym" | c++filt)
    case "$name" in
      pc::* | memcpy | memmove | memset | memcmp | memchr | strlen | std::__throw_* | __[u]divdi3 | __[u]moddi3) ;;
      *)
        echo "$(basename "$obj" .o): $name"
        failed=1
        ;;
    esac
  done <"$work/foreign"
done

if [ "$failed" -ne 0 ]; then
  echo "freestanding check failed"
  exit 1
fi
echo "freestanding check passed: $count sources"

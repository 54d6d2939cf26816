#!/bin/sh
# Compiles every freestanding source for the 16-bit target, with the flags
# of the DOS build, and checks that its objects call nothing but the
# machine seam and what the DOS run time provides (the few string-memory
# functions, the 64-bit division helpers and the library's throw helpers),
# or each other.
#   check.sh <repository root> <source list> [folder of generated headers]
# The source list names each freestanding module on a line "module NAME",
# followed by its sources relative to the root, one a line; a module
# without sources, or a source that is not there, fails the check.
set -u
usage="usage: check.sh <repository root> <source list> [folder of generated headers]"
root=${1:?$usage}
list=${2:?$usage}
generated=${3:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-freestanding.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM

flags="$(grep -v '^#' "$root/platform/dos/freestanding.flags" | tr '\n' ' ') -I$root${generated:+ -I$generated}"

if [ ! -r "$list" ]; then
  echo "no source list $list" >&2
  exit 2
fi
sources=""
module=""
module_sources=0
# Ends the module read so far: one without sources fails the check.
end_module() {
  if [ -n "$module" ] && [ "$module_sources" -eq 0 ]; then
    echo "the freestanding module $module has no sources" >&2
    exit 1
  fi
}
while read -r word name; do
  if [ "$word" = module ]; then
    end_module
    module=$name
    module_sources=0
  elif [ -z "$module" ]; then
    echo "$list: $word comes before any module" >&2
    exit 1
  elif [ ! -f "$root/$word" ]; then
    echo "the freestanding module $module lists $word, which is not there" >&2
    exit 1
  else
    sources="$sources $root/$word"
    module_sources=$((module_sources + 1))
  fi
done <"$list"
end_module
if [ -z "$sources" ]; then
  echo "$list names no freestanding module" >&2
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

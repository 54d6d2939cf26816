#!/bin/sh
# The freestanding check refuses a source list it cannot keep, before it
# compiles anything: a module without sources, a source that is not there,
# a source before any module, a list without modules.
#   source_list_test.sh <repository root> <check.sh>
set -u
root=${1:?usage: source_list_test.sh <repository root> <check.sh>}
check=${2:?usage: source_list_test.sh <repository root> <check.sh>}
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-source-list.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
failed=0

# refused NAME LIST MESSAGE: check.sh ends with 1 and says MESSAGE.
refused() {
  printf "$2" >"$work/$1.txt"
  timeout 60 sh "$check" "$root" "$work/$1.txt" >"$work/$1.out" 2>&1
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$3" "$work/$1.out"; then
    echo "$1: exit $status, said: $(cat "$work/$1.out")"
    failed=1
  fi
}

refused empty_module 'module tavlo_core\ncore/format.cpp\nmodule tavlo_menu\n' 'the freestanding module tavlo_menu has no sources'
refused missing_source 'module tavlo_core\ncore/no_such_file.cpp\n' 'the freestanding module tavlo_core lists core/no_such_file.cpp, which is not there'
refused source_first 'core/format.cpp\nmodule tavlo_core\n' 'core/format.cpp comes before any module'
refused no_module '' 'names no freestanding module'

[ "$failed" -eq 0 ] && echo "source list test passed"
exit "$failed"

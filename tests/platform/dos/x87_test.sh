#!/bin/sh
# The DOS build refuses objects that hold a coprocessor instruction, in
# whatever form the disassembly shows it, and passes integer code and the
# segment prefixes whose names also begin with "f".
#   x87_test.sh X87CHECK_CMAKE OBJDUMP
set -u
check=$1 objdump=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-x87.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
failed=0

object() {  # name instruction...
  name=$1
  shift
  printf '        .code16\n        .text\n' >"$work/$name.S"
  for line in "$@"; do printf '        %s\n' "$line" >>"$work/$name.S"; done
  gcc -m16 -c "$work/$name.S" -o "$work/$name.o"
}

expect() {  # verdict name [mnemonic]
  if cmake -DOBJECTS="$work/clean.o,$work/$2.o" -DOBJDUMP="$objdump" -P "$check" >"$work/$2.out" 2>&1; then
    [ "$1" = pass ] || { echo "FAIL $2 passes the check"; failed=1; }
  else
    if [ "$1" = pass ]; then echo "FAIL $2 is refused:"; cat "$work/$2.out"; failed=1
    elif ! grep -q "$2.o: a coprocessor instruction ($3 " "$work/$2.out"; then
      echo "FAIL $2: the message does not name $3:"; cat "$work/$2.out"; failed=1
    fi
  fi
}

object clean 'movl $1, %eax' 'imull %ecx, %eax' 'shrdl $3, %edx, %eax' 'ret'
object prefixes '.byte 0x64' 'nop' 'movw %fs:4, %ax' 'movw %gs:4, %ax' 'ret'
object load 'addr32 flds 8(%ebp)' 'ret'
object init 'fninit' 'ret'
object waits 'fwait' 'nop'
object control 'fldcw 0x100' 'ret'
object late 'movw $1, %ax' 'nop' 'fistpll 0x10' 'ret'

expect pass prefixes
expect fail load flds
expect fail init fninit
expect fail waits fwait
expect fail control fldcw
expect fail late fistpll

[ "$failed" = 0 ] && echo "x87: all cases passed"
exit "$failed"

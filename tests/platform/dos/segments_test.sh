#!/bin/sh
# The DOS link: a program that fits one segment gets one; one that does
# not gets a code and a data segment; one that overflows even those fails,
# and the message names the segment.
#   segments_test.sh LINK_CMAKE SCRIPT LD OBJCOPY NM MZEXE AR
set -u
link=$1 script=$2 ld=$3 objcopy=$4 nm=$5 mzexe=$6 ar=$7
work=$(mktemp -d "${TMPDIR:-/tmp}/tavlo-segments.XXXXXX") || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
failed=0

# A program of CODE bytes of code, DATA bytes of constants and BSS bytes of
# uninitialised data; the code refers to both, so that the link keeps them.
program() {
  name=$1
  cat >"$work/$name.S" <<ASM
        .code16
        .section .startup,"ax",@progbits
        .globl _start
_start: movl    \$constants, %eax
        movl    \$zeros, %eax
        .fill $2, 1, 0x90
        .section .rodata.t,"a",@progbits
constants: .fill $3, 1, 1
        .section .bss.t,"aw",@nobits
zeros:  .skip $4
ASM
  gcc -m16 -c "$work/$name.S" -o "$work/$name.o" && "$ar" rcs "$work/lib$name.a" "$work/$name.o"
}

link() {
  cmake -DNAME="$1.EXE" -DOUT="$work/$1.EXE" -DSCRIPT="$script" -DENTRY="$work/lib$1.a" -DARCHIVES= \
        -DLD="$ld" -DOBJCOPY="$objcopy" -DNM="$nm" -DMZEXE="$mzexe" -P "$link" >"$work/$1.out" 2>&1
}

expect_fit() {  # name split
  if ! link "$1"; then
    echo "FAIL $1 does not link:"; cat "$work/$1.out"; failed=1; return
  fi
  split=$("$nm" "$work/obj/$1.EXE.elf" | awk '$3 == "__split" { print $1 + 0 }')
  if [ "$split" != "$2" ]; then echo "FAIL $1: __split is $split, expected $2"; failed=1; fi
  [ -f "$work/$1.EXE" ] || { echo "FAIL $1: no program written"; failed=1; }
}

expect_overflow() {  # name words
  if link "$1"; then echo "FAIL $1 links although it overflows"; failed=1; return; fi
  if ! grep -q "$1.EXE: $2" "$work/$1.out"; then
    echo "FAIL $1: the message does not say '$2':"; cat "$work/$1.out"; failed=1
  fi
  [ ! -f "$work/$1.EXE" ] || { echo "FAIL $1: a program was written"; failed=1; }
}

mkdir -p "$work/obj"
program SMALL 4000 1000 2000 && expect_fit SMALL 0
program SPLIT 40000 2000 20000 && expect_fit SPLIT 1
program CODE 70000 100 100 && expect_overflow CODE "the code segment overflows"
program DATA 1000 30000 40000 && expect_overflow DATA "the data segment overflows"
program STACK 1000 100 62000 && expect_overflow STACK "the stack does not fit"

[ "$failed" = 0 ] && echo "segments: all cases passed"
exit "$failed"

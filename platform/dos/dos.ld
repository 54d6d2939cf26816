/* The memory layout of every DOS program of the system.

   One segment (__split = 0): code, data and stack share the PSP's segment,
   as in a .COM: CS = DS = SS, the code starts at offset 100h.

   Two segments (__split = 1, given with --defsym when one segment is not
   enough): the code has a segment of its own from the first paragraph of
   the image; data and stack share a second one that starts on the
   paragraph after the code, its first byte at offset 10h, so that no
   object lies at offset 0.

   The image holds the code, then (from a paragraph boundary) the constant
   and initialised data; the uninitialised data and the stack follow in
   memory only. Offsets above FFF0h would put a non-zero upper half into
   the 32-bit registers the compiled code addresses memory with, so every
   segment ends there. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

__stack_size = DEFINED(__stack_request) ? __stack_request : 0x1800;  /* --defsym sets the request */
__segment_end = 0xFFF0;

SECTIONS
{
  .text (__split ? 0 : 0x100) : AT(0) {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  __code_end = ADDR(.text) + SIZEOF(.text);
  __data_image = ALIGN(SIZEOF(.text), 16);   /* where the data starts in the image */

  .rodata (__split ? 0x10 : 0x100 + __data_image) : AT(__data_image) {
    *(.rodata .rodata.*)
  }
  .init_array : ALIGN(4) {
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
    KEEP(*(.init_array .ctors))
    __init_array_end = .;
  }
  .data : ALIGN(4) {
    *(.data .data.*)
  }
  __image_end = LOADADDR(.data) + SIZEOF(.data);   /* bytes of the image */

  .bss (NOLOAD) : ALIGN(4) {
    __bss_start = .;
    *(.bss .bss.* COMMON)
    . = ALIGN(4);
    __bss_end = .;
  }
  __stack_top = ALIGN(__bss_end, 16) + __stack_size;

  /* What the start-up code and the header writer need: the paragraphs
     from CS to DS, and the paragraphs from the PSP to the top of the stack. */
  __data_delta = __split ? (__data_image >> 4) - 1 : 0;
  __mem_paras = __split ? 0x10 + (__data_image >> 4) - 1 + ((__stack_top + 15) >> 4)
                        : (__stack_top + 15) >> 4;

  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.fini_array*) *(.dtors*) }
}

ASSERT(__split || __stack_top <= __segment_end,
       "code, data and stack do not fit one segment")
ASSERT(!__split || __code_end <= __segment_end, "the code segment overflows 64 KiB")
ASSERT(!__split || __bss_end <= __segment_end, "the data segment overflows 64 KiB")
ASSERT(!__split || __stack_top <= __segment_end, "the stack does not fit the data segment")

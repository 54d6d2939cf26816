/* The start of every DOS program: checks the processor, sets the segments
   and the stack, clears the uninitialised data, gives DOS back the memory
   the program does not use, runs the constructors of static objects and
   calls dos_start. No coprocessor is needed: the programs hold no
   floating-point instruction (the build checks it).

   The linker script places the code and the data: in one segment (CS = DS
   = SS = PSP, entry at offset 100h like a .COM) or in two (CS = the first
   paragraph of the image, DS = SS above the code). __data_delta is the
   distance in paragraphs from CS to DS, 0 in the one-segment layout. */
        .code16
        .section .startup,"ax",@progbits
        .globl  _start
_start:
        /* A 386 or later can change flag bits 12 to 15 in real mode; an
           8086 keeps them set and a 286 keeps them clear. Only 8086
           instructions until the test has passed. */
        pushf
        pop     %cx
        mov     %cx, %ax
        and     $0x0fff, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xf000, %ax
        cmp     $0xf000, %ax
        je      .Lno386
        mov     %cx, %ax
        or      $0xf000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        push    %cx
        popf
        test    $0xf000, %ax
        jz      .Lno386

        mov     %es, %bx                /* the PSP, as DOS hands it over */
        mov     %cs, %ax
        add     $__data_delta, %ax
        mov     %ax, %cs:dos_data_segment
        mov     %ax, %ds
        mov     %ax, %es
        cli
        mov     %ax, %ss
        movl    $__stack_top, %esp      /* the upper half of ESP stays 0 */
        sti
        cld                             /* compiled code expects DF = 0 */
        xorl    %ebp, %ebp

        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        movw    %bx, dos_psp

        /* Keep only the paragraphs from the PSP to the top of the stack. */
        movw    %bx, %es
        movw    $__mem_paras, %bx
        movb    $0x4a, %ah
        int     $0x21
        movw    %ds, %ax
        movw    %ax, %es

        movw    $__init_array_start, %si
1:      cmpw    $__init_array_end, %si
        jae     2f
        calll   *(%si)                  /* ESI survives: callee-saved */
        addw    $4, %si
        jmp     1b
2:      calll   dos_start               /* never returns */

.Lno386:
        movw    $.Lcpu_text, %dx
        push    %cs
        pop     %ds
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21

.Lcpu_text:
        .ascii  "This program needs an 80386 processor or later.\r\n$"

        .data
        .globl  dos_psp
dos_psp:        .word 0
        .section .note.GNU-stack,"",@progbits

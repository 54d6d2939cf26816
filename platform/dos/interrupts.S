/* The interrupt entries of the DOS backend: the timer tick (int 08h), the
   BIOS's Ctrl-Break (int 1Bh), the break check (int 23h) and the
   critical-error guard (int 24h).

   An interrupt arrives with any DS and stack, so what the entries need
   before they have set DS lives in the code segment and is reached with
   CS overrides: dos_data_segment (stored by the start-up code), the
   previous timer and Ctrl-Break vectors and the interrupted stack. */
        .code16
        .section .text.dos_interrupts,"ax",@progbits

        .globl  dos_data_segment
dos_data_segment:       .word 0
dos_previous_timer:     .long 0
dos_previous_bios_break: .long 0
in_tick:                .byte 0
saved_ss:               .word 0
saved_esp:              .long 0

/* The timer tick. The previous handler runs first, as if the interrupt had
   gone to it (it counts the tick, acknowledges the interrupt and returns
   here with interrupts still off); then dos_tick runs on a stack of its
   own with DS = ES = SS, the data segment. A tick that arrives while
   dos_tick still runs (a service it calls may enable interrupts) only
   reaches the previous handler. */
        .globl  dos_timer_entry
dos_timer_entry:
        pushf
        lcall   *%cs:dos_previous_timer
        cmpb    $0, %cs:in_tick
        jne     1f
        movb    $1, %cs:in_tick
        pushal
        pushw   %ds
        pushw   %es
        pushw   %fs
        pushw   %gs
        movw    %cs:dos_data_segment, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movw    %ss, %cs:saved_ss
        movl    %esp, %cs:saved_esp
        movw    %ax, %ss
        movl    $tick_stack_top, %esp
        cld
        calll   dos_tick
        movw    %cs:saved_ss, %ss
        movl    %cs:saved_esp, %esp
        popw    %gs
        popw    %fs
        popw    %es
        popw    %ds
        popal
        movb    $0, %cs:in_tick
1:      iret

/* void dos_hooks_install(), void dos_hooks_remove(): the vectors of
   int 08h and int 1Bh changed with interrupts disabled, so no interrupt
   sees half of one. */
        .globl  dos_hooks_install
dos_hooks_install:
        pushfl
        cli
        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movl    0x20, %eax
        movl    %eax, %cs:dos_previous_timer
        movw    $dos_timer_entry, 0x20
        movw    %cs, 0x22
        movl    0x6c, %eax
        movl    %eax, %cs:dos_previous_bios_break
        movw    $dos_bios_break_entry, 0x6c
        movw    %cs, 0x6e
        popw    %ds
        popfl
        retl

        .globl  dos_hooks_remove
dos_hooks_remove:
        pushfl
        cli
        pushw   %ds
        xorw    %ax, %ax
        movw    %ax, %ds
        movl    %cs:dos_previous_timer, %eax
        movl    %eax, 0x20
        movl    %cs:dos_previous_bios_break, %eax
        movl    %eax, 0x6c
        popw    %ds
        popfl
        retl

/* Ctrl-Break as the keyboard BIOS sees it: int 1Bh, raised from its
   keyboard interrupt. The request is noted as the break check notes it,
   since a program that only polls the BIOS for keys makes no DOS call that
   would run that check; the previous handler (DOS's own) then runs as
   before. */
dos_bios_break_entry:
        pushw   %ds
        movw    %cs:dos_data_segment, %ds
        movb    $1, dos_break_requested
        popw    %ds
        ljmp    *%cs:dos_previous_bios_break

/* Ctrl-C and Ctrl-Break: DOS calls int 23h when its break check finds one.
   The request is noted and DOS goes on; the program ends at its next key
   poll, through its ordinary way out. */
        .globl  dos_break_entry
dos_break_entry:
        pushw   %ds
        movw    %cs:dos_data_segment, %ds
        movb    $1, dos_break_requested
        popw    %ds
        iret

/* The critical-error guard: DOS calls int 24h with the error code in the
   low byte of DI and the answers it accepts in AH (bit 5 ignore, bit 3
   fail). The code is noted as 1 + d and DOS is told to ignore the error,
   or to fail the call where ignoring is not allowed; nothing is asked. */
        .globl  dos_critical_entry
dos_critical_entry:
        pushw   %ds
        pushw   %ax
        movw    %cs:dos_data_segment, %ds
        movw    %di, %ax
        incb    %al
        movb    %al, dos_critical_error
        popw    %ax
        popw    %ds
        testb   $0x20, %ah
        jnz     2f
        testb   $0x08, %ah
        jz      2f
        movb    $3, %al
        iret
2:      movb    $0, %al
        iret

/* void dos_service(Regs* r [EAX], uint32_t service [EDX]): the service's
   interrupt with the registers of r, which receives them back with the
   carry and zero flags (Regs in machine.h: AX BX CX DX SI DI, then the two
   flags at offsets 12 and 13). ES, DS and EBP are kept: some BIOS routines
   change them, and the compiled code relies on all three. */
        .globl  dos_service
dos_service:
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   %ebp
        pushw   %es
        pushw   %ds
        pushl   %eax
        pushl   %cs:service_table(,%edx,4)
        movl    %eax, %ebp
        movw    0(%ebp), %ax
        movw    2(%ebp), %bx
        movw    4(%ebp), %cx
        movw    6(%ebp), %dx
        movw    8(%ebp), %si
        movw    10(%ebp), %di
        calll   *(%esp)
        leal    4(%esp), %esp           /* no instruction from here on changes the flags */
        popl    %ebp
        movw    %ax, 0(%ebp)            /* SS = the data segment, as BP addresses it */
        movw    %bx, 2(%ebp)
        movw    %cx, 4(%ebp)
        movw    %dx, 6(%ebp)
        movw    %si, 8(%ebp)
        movw    %di, 10(%ebp)
        setc    12(%ebp)
        setz    13(%ebp)
        popw    %ds
        popw    %es
        popl    %ebp
        popl    %edi
        popl    %esi
        popl    %ebx
        retl

service_int10:  int $0x10
                retl
service_int15:  int $0x15
                retl
service_int16:  int $0x16
                retl
service_int21:  int $0x21
                retl
service_int33:  int $0x33
                retl
service_table:  .long service_int10, service_int15, service_int16, service_int21, service_int33

        .data
        .globl  dos_break_requested, dos_critical_error
dos_break_requested:    .byte 0
dos_critical_error:     .byte 0

        .bss
        .balign 4
        .space  1024
tick_stack_top:
        .section .note.GNU-stack,"",@progbits

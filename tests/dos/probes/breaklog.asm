; BREAKLOG I|R: hooks int 1Bh and int 23h, waits for the keystroke of codes
; 0 and 0 that Ctrl-Break leaves, then makes one DOS call. Its int 23h
; handler returns with IRET (I) or with RETF and the carry set (R), which
; asks DOS to end the program. Writes C:\BREAK.LOG, 5 bytes: 0000 keystroke
; seen, bit 7 of 0040:0071, int 1Bh calls, int 23h calls, 1 when the
; program went on after the DOS call; in the R case from the handler.
        cpu     386
        org     100h

start:  mov     al, [82h]
        mov     [mode], al
        mov     ax, 251Bh
        mov     dx, on_break
        int     21h
        mov     ax, 2523h
        mov     dx, on_ctrl_c
        int     21h
.poll:  mov     ah, 01h
        int     16h
        jz      .poll
        mov     ah, 00h
        int     16h
        test    ax, ax
        jnz     .poll
        mov     byte [log], 1
        push    es
        push    40h
        pop     es
        mov     al, [es:71h]
        pop     es
        shr     al, 7
        mov     [log + 1], al
        mov     ah, 30h
        int     21h
        mov     byte [log + 4], 1
        mov     cx, LOG_SIZE
        call    write_log
        mov     ax, 4C00h
        int     21h

on_break:
        inc     byte [cs:log + 2]
        iret
on_ctrl_c:
        inc     byte [cs:log + 3]
        cmp     byte [cs:mode], 'R'
        je      .end_program
        iret
.end_program:
        push    ds
        push    cs
        pop     ds
        mov     cx, LOG_SIZE
        call    write_log
        pop     ds
        stc
        retf

%include "probes/logfile.inc"

log_name        db "C:\BREAK.LOG", 0
mode            db 0
log             db 0, 0, 0, 0, 0
LOG_SIZE        equ $ - log

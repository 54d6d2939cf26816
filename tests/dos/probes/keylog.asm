; KEYLOG: puts "A" in white on blue into the first cell, then takes keys
; (test, then read) until Esc, counting the first cell's character up by one
; for each. Writes C:\KEYS.LOG: per key its int 16h word and the timer tick
; at which it came.
        cpu     386
        org     100h

start:  mov     ax, 0B800h
        mov     es, ax
        mov     word [es:0], 1F41h
.poll:  mov     ah, 01h
        int     16h
        jz      .poll
        mov     ah, 00h
        int     16h
        mov     di, [logged]
        mov     [log + di], ax
        push    es
        push    40h
        pop     es
        mov     ebx, [es:6Ch]
        pop     es
        mov     [log + di + 2], ebx
        add     word [logged], 6
        inc     byte [es:0]
        cmp     ax, 011Bh
        jne     .poll
        mov     cx, [logged]
        call    write_log
        mov     ax, 4C00h
        int     21h

%include "probes/logfile.inc"

log_name        db "C:\KEYS.LOG", 0
logged          dw 0
log             times 64 * 6 db 0

; FLUSHLOG: puts "A" in white on blue into the first cell, empties the
; keyboard as the programs do after a repaint (direct console input without
; waiting, until it gives nothing), then takes one key (test, then read).
; Writes C:\FLUSH.LOG: the number of bytes the flush took and the int 16h
; word of the key (a word each).
        cpu     386
        org     100h

start:  mov     ax, 0B800h
        mov     es, ax
        mov     word [es:0], 1F41h
.flush: mov     ah, 06h
        mov     dl, 0FFh
        int     21h
        jz      .poll
        inc     word [log]
        jmp     .flush
.poll:  mov     ah, 01h
        int     16h
        jz      .poll
        mov     ah, 00h
        int     16h
        mov     [log + 2], ax
        mov     cx, 4
        call    write_log
        mov     ax, 4C00h
        int     21h

log_name        db "C:\FLUSH.LOG", 0
log             dw 0, 0

%include "probes/logfile.inc"

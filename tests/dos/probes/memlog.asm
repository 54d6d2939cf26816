; MEMLOG: writes C:\MEM.LOG: 16 bytes from offset 1000h of its own segment
; and 16 from the segment 1000h paragraphs above it, memory that no program
; image reaches and DOS hands over as it was.
        cpu     386
        org     100h

start:  cld
        push    cs
        pop     es
        mov     di, log
        mov     si, 1000h
        mov     cx, 8
        rep movsw
        mov     ax, cs
        add     ax, 1000h
        push    ds
        mov     ds, ax
        xor     si, si
        mov     cx, 8
        rep movsw
        pop     ds
        mov     cx, 32
        call    write_log
        mov     ax, 4C00h
        int     21h

log_name        db "C:\MEM.LOG", 0
log             times 32 db 0

%include "probes/logfile.inc"

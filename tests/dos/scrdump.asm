; SCRDUMP [file]: writes a snapshot of the machine (snapshot.inc) into the
; file, C:\FINAL.BIN when none is named.
        cpu     8086
        org     100h

start:
        call    tail_file_name
        jc      .default
        mov     dx, file_name
        jmp     .take
.default:
        mov     dx, default_name
.take:  push    dx
        mov     ah, 52h                 ; the first memory control block
        int     21h
        mov     ax, [es:bx - 2]
        mov     [first_mcb], ax
        push    cs
        pop     es
        pop     dx
        call    snapshot
        mov     ax, 4C00h
        int     21h

ptr_drawn       db 0
ptr_offset      dw 0
ptr_saved       dw 0
first_mcb       dw 0
default_name    db "C:\FINAL.BIN", 0
file_name       times 80 db 0

%include "snapshot.inc"
%include "tailname.inc"

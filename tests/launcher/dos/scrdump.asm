; Writes the text screen (4,000 bytes of page 0) and then the cursor row and
; column (2 bytes) to C:\FINAL.BIN.
        cpu     8086
        org     100h

start:
        mov     ah, 03h
        mov     bh, 0
        int     10h
        mov     [cursor], dh
        mov     [cursor + 1], dl
        mov     dx, final_name
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
        mov     bx, ax
        push    ds
        mov     ax, 0B800h
        mov     ds, ax
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 40h
        int     21h
        pop     ds
        mov     dx, cursor
        mov     cx, 2
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

final_name      db "C:\FINAL.BIN", 0
cursor          db 0, 0

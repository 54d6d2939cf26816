; Stand-in child program that records what it was given. Appends to
; C:\CHILD.LOG: the command tail's count byte, its characters through the
; closing CR, then the first 12 bytes of each default file control block
; (drive, name, extension). Writes its environment, up to and including the
; empty entry that ends it, to C:\ENV.BIN.
        cpu     8086
        org     100h

start:
        mov     dx, log_name
        mov     ax, 3D01h
        int     21h
        jnc     .opened
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .environment
.opened:
        mov     bx, ax
        xor     cx, cx
        xor     dx, dx
        mov     ax, 4202h
        int     21h
        mov     si, 81h                 ; the tail runs through its CR
.find_cr:
        lodsb
        cmp     al, 13
        jne     .find_cr
        mov     cx, si
        mov     dx, 80h
        sub     cx, dx
        mov     ah, 40h
        int     21h
        mov     dx, 5Ch
        mov     cx, 12
        mov     ah, 40h
        int     21h
        mov     dx, 6Ch
        mov     cx, 12
        mov     ah, 40h
        int     21h
        mov     ah, 3Eh
        int     21h
.environment:
        mov     dx, env_name
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        jc      .done
        mov     bx, ax
        push    ds
        mov     ds, [2Ch]
        xor     si, si
.entry:
        lodsb
        or      al, al
        jz      .entries_end
.rest:
        lodsb
        or      al, al
        jnz     .rest
        jmp     .entry
.entries_end:
        mov     cx, si
        xor     dx, dx
        mov     ah, 40h
        int     21h
        pop     ds
        mov     ah, 3Eh
        int     21h
.done:
        mov     ax, 4C00h
        int     21h

log_name        db "C:\CHILD.LOG", 0
env_name        db "C:\ENV.BIN", 0

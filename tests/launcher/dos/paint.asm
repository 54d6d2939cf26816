; Fills the whole text screen with "#" in attribute 4Eh (yellow on red), so
; that a test can tell which cells a later program has written or blanked.
        cpu     8086
        org     100h

start:
        mov     ax, 0B800h
        mov     es, ax
        xor     di, di
        mov     ax, 4E00h + '#'
        mov     cx, 2000
        cld
        rep     stosw
        mov     ax, 4C00h
        int     21h

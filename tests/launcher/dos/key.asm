; Puts a keystroke into the BIOS keyboard buffer for the next program that
; reads the keyboard: the character after "KEY ", or the Up arrow (an
; extended key) when the command line is empty.
        cpu     8086
        org     100h

start:
        mov     cx, 4800h               ; Up arrow: scan code 48h, character 0
        cmp     byte [80h], 2
        jb      .stuff
        mov     cl, [82h]
        xor     ch, ch
.stuff:
        mov     ah, 05h
        int     16h
        mov     ax, 4C00h
        int     21h

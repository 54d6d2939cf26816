; Starts C:\TAVLOOP.COM with an empty command tail and an environment that
; SET cannot make: a small-letter name, a longer name with the same start,
; a value behind control characters and a value of control characters only.
; Ends with the launcher's exit code.
        cpu     8086
        org     100h

start:
        mov     sp, stack_top
        mov     bx, (program_end - $$ + 100h + 15) / 16
        mov     ah, 4Ah                 ; free the rest for the child
        int     21h
        mov     ax, environment
        mov     cl, 4
        shr     ax, cl
        mov     dx, cs
        add     ax, dx
        mov     [parameters], ax
        mov     [parameters + 4], cs
        mov     [parameters + 8], cs
        mov     [parameters + 12], cs
        mov     bx, parameters
        mov     dx, program
        mov     ax, 4B00h
        int     21h
        mov     ax, cs                  ; DOS keeps neither stack nor segments
        cli
        mov     ss, ax
        mov     sp, stack_top
        sti
        mov     ds, ax
        mov     ah, 4Dh
        int     21h
        mov     ah, 4Ch
        int     21h

program         db "C:\TAVLOOP.COM", 0
tail            db 0, 13
parameters      dw 0, tail, 0, 5Ch, 0, 6Ch, 0

        align   16
environment:
        db      "menutemp=lower", 0
        db      "MENUTEMPX=longer", 0
        db      "CTL=", 1, 2, 31, "val", 0
        db      "BLANK=", 1, 0
        db      "MENUTEMP=C:\TEMP", 0
        db      0
        align   2
        times   128 db 0
stack_top:
program_end:

; Ends with the exit code written as a decimal number on its command line.
        cpu     8086
        org     100h

start:
        mov     si, 81h
        xor     bl, bl
.next:
        lodsb
        cmp     al, ' '
        je      .next
        sub     al, '0'
        cmp     al, 9
        ja      .done
        mov     ah, bl                  ; BL = BL * 10 + digit
        shl     bl, 1
        shl     bl, 1
        add     bl, ah
        shl     bl, 1
        add     bl, al
        jmp     .next
.done:
        mov     al, bl
        mov     ah, 4Ch
        int     21h

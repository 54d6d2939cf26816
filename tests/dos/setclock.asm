; SETCLOCK year month day ticks: sets the DOS date and the BIOS count of
; timer ticks since midnight (the time of day every program reads). Ends
; with exit code 1 when DOS does not give the date back as it was set.
        cpu     386
        org     100h

start:
        mov     si, 81h
        call    number
        mov     [year], ax
        call    number
        mov     [month], al
        call    number
        mov     [day], al
        call    number
        mov     ecx, eax
        mov     dx, cx
        shr     ecx, 16
        mov     ah, 01h
        int     1Ah
        mov     cx, [year]
        mov     dh, [month]
        mov     dl, [day]
        mov     ah, 2Bh
        int     21h
        mov     ah, 2Ah
        int     21h
        mov     ax, 4C00h
        cmp     cx, [year]
        jne     .refused
        cmp     dh, [month]
        jne     .refused
        cmp     dl, [day]
        je      .done
.refused:
        mov     al, 1
.done:  int     21h

; The next decimal number of the command tail at SI into EAX.
number:
        xor     eax, eax
        xor     ebx, ebx
.blank: lodsb
        cmp     al, ' '
        je      .blank
.digit: sub     al, '0'
        cmp     al, 9
        ja      .end
        imul    ebx, ebx, 10
        add     ebx, eax
        lodsb
        jmp     .digit
.end:   mov     eax, ebx
        ret

year    dw 0
month   db 0
day     db 0

; MOUSELOG: resets the mouse driver and shows its pointer, then polls as the
; shell does (a key test, then the press counts of buttons 0 and 1) until
; Esc. A key "W" writes "W" into the cell under the pointer while it shows.
; Writes C:\MOUSE.LOG: the reset's AX and BX, then per poll that found
; presses: button, count, and the pointer's x and y (function 3), words.
        cpu     386
        org     100h

start:  xor     ax, ax
        int     33h
        call    log_words
        mov     ax, 1
        int     33h
.poll:  mov     ah, 01h
        int     16h
        jz      .mouse
        mov     ah, 00h
        int     16h
        cmp     al, 27
        je      .end
        cmp     al, 'W'
        jne     .mouse
        mov     ax, 3
        int     33h
        shr     cx, 3
        shr     dx, 3
        imul    di, dx, 160
        shl     cx, 1
        add     di, cx
        push    es
        push    0B800h
        pop     es
        mov     byte [es:di], 'W'
        pop     es
.mouse: xor     si, si
.button:
        mov     ax, 5
        mov     bx, si
        int     33h
        test    bx, bx
        jz      .next_button
        push    bx
        mov     ax, 3
        int     33h
        pop     bx
        mov     ax, si                  ; AX = button, BX = count
        call    log_words
        mov     ax, cx
        mov     bx, dx
        call    log_words
.next_button:
        inc     si
        cmp     si, 2
        jb      .button
        jmp     .poll

.end:   mov     ax, 2
        int     33h
        mov     cx, [logged]
        call    write_log
        mov     ax, 4C00h
        int     21h

; Logs AX and BX.
log_words:
        mov     di, [logged]
        mov     [log + di], ax
        mov     [log + di + 2], bx
        add     word [logged], 4
        ret

%include "probes/logfile.inc"

log_name        db "C:\MOUSE.LOG", 0
logged          dw 0
log             times 64 * 4 db 0

; FEEDER script-file: the input feeder of the tests. It stays resident and
; plays a script into the programs that run after it: keystrokes through
; int 16h, mouse events through an int 33h driver of its own, Ctrl-Break,
; waits, and snapshots of the machine (snapshot.inc) at chosen points.
;
; The script (tests/dos/input_script.h writes it) starts with two bytes, the
; mouse mode and the button count, followed by records of a code byte and
; its operands:
;   KEY   word        one keystroke as int 16h returns it (scan code high)
;   WAIT  word        no keystroke for this many timer ticks
;   SNAP              a snapshot into C:\SNAPnn.BIN (nn from 00) at the
;                     second keyboard poll from here on: the program has
;                     answered one "no key" with a whole poll of its own by
;                     then, so whatever it writes before it asks is on screen
;   POLLSNAP          a snapshot like SNAP, at the next keyboard poll itself
;   UNTIL word, byte n, n characters
;                     no keystroke until the screen holds these characters
;                     from this cell (counted from 0) on
;   HOLD  word, byte n, n characters
;                     as UNTIL, but the poll that finds the record does not
;                     return before the screen holds them: only interrupt
;                     handlers (the timer tick) can write them meanwhile
;   CLICK byte, word, word
;                     the pointer goes to x, y (driver units) and the button
;                     (0 left, 1 right) is pressed once: the next press query
;                     of that button after a keyboard poll that found no key
;                     counts it, so a key and a click never meet in one poll
;   MOVE  word, word  the pointer goes to x, y
;   BREAK             Ctrl-Break as the BIOS and DOS give it: bit 7 of
;                     0040:0071, int 1Bh, a keystroke of codes 0 and 0, and
;                     int 23h at the next int 21h call (ended by a RETF with
;                     the carry set, as DOS does)
; When the script is used up, int 16h is the BIOS's again.
;
; Mouse modes: 0 leaves the mouse driver there is, 1 answers int 33h
; functions 0, 1, 2, 3 and 5 from the script with a text pointer drawn as
; the usual driver draws it (attribute AND 77h XOR 77h, the cell put back
; when it hides or moves), 2 removes the driver (vector 0000:0000).
        cpu     386
        org     100h

start:  jmp     install

OP_KEY          equ 1
OP_WAIT         equ 2
OP_SNAP         equ 3
OP_UNTIL        equ 4
OP_CLICK        equ 5
OP_MOVE         equ 6
OP_BREAK        equ 7
OP_POLLSNAP     equ 8
OP_HOLD         equ 9

MOUSE_KEEP      equ 0
MOUSE_FEED      equ 1
MOUSE_NONE      equ 2

SCRIPT_MAX      equ 8192
CELL_MASK       equ 77FFh           ; the driver's default text pointer
POINTER_MASK    equ 7700h

old16           dd 0
old21           dd 0
pos             dw script           ; the record that comes next
script_end      dw script
wait_until      dd 0
waiting         db 0                ; a WAIT record's end is set
settling        db 0                ; a SNAP record has answered one "no key"
key_idle        db 0                ; a poll found no key since the last keystroke
break_given     db 0                ; the BREAK record's BIOS part is done
break_pending   db 0                ; int 23h is due at the next int 21h call
direct_input    db 0                ; inside DOS direct console input (int 21h 06h, DL = FFh)
snap_name       db "C:\SNAP00.BIN", 0
snap_count      db 0
first_mcb       dw 0
buttons         dw 2
pointer_x       dw 320
pointer_y       dw 100
hide_count      dw -1               ; the pointer shows at 0
ptr_drawn       db 0
ptr_offset      dw 0
ptr_saved       dw 0
sp_at_break     dw 0
flags_at_break  dw 0

; ---- int 16h ----

int16:
        cmp     byte [cs:direct_input], 0
        jne     .bios
        cmp     ah, 00h
        je      .read
        cmp     ah, 10h
        je      .read
        cmp     ah, 01h
        je      .peek
        cmp     ah, 11h
        je      .peek
.bios:  jmp     far [cs:old16]

.read:  call    next_key                ; CF clear: AX = key; else ZF set: used up
        jnc     .take
        jz      .bios
        sti
        hlt
        jmp     .read
.take:  call    take_key
        iret

.peek:  call    next_key
        jnc     .waiting_key
        jz      .bios
        mov     byte [cs:key_idle], 1
        xor     ax, ax
        push    bp
        mov     bp, sp
        or      word [bp + 6], 0040h    ; ZF set in the caller's flags: no key
        pop     bp
        iret
.waiting_key:
        push    bp
        mov     bp, sp
        and     word [bp + 6], 0FFBFh   ; ZF clear: a key waits
        pop     bp
        iret

; Walks the records that need no keystroke. Returns CF clear and AX = the
; keystroke of the current record, or CF set with ZF set when the script is
; used up, or CF set with ZF clear when there is no key yet. AX is kept
; unless a keystroke is returned.
next_key:
        push    si
        push    bx
        push    cx
        push    dx
        push    ax
.again: mov     si, [cs:pos]
        cmp     si, [cs:script_end]
        jae     .used_up
        mov     al, [cs:si]
        cmp     al, OP_KEY
        je      .key
        cmp     al, OP_BREAK
        je      .break
        cmp     al, OP_WAIT
        je      .wait
        cmp     al, OP_SNAP
        je      .snap
        cmp     al, OP_POLLSNAP
        je      .snap_now
        cmp     al, OP_UNTIL
        je      .until
        cmp     al, OP_HOLD
        je      .hold
        cmp     al, OP_MOVE
        je      .move
        jmp     .no_key                 ; OP_CLICK: the press query takes it

.key:   add     sp, 2
        mov     ax, [cs:si + 1]
        jmp     .give
.break: cmp     byte [cs:break_given], 0
        jne     .break_key
        mov     byte [cs:break_given], 1
        mov     byte [cs:break_pending], 1
        push    ds
        mov     ax, 40h
        mov     ds, ax
        or      byte [71h], 80h
        pop     ds
        int     1Bh
.break_key:
        add     sp, 2
        xor     ax, ax
.give:  pop     dx
        pop     cx
        pop     bx
        pop     si
        clc
        ret

.wait:  call    wait_over
        jc      .no_key
        add     word [cs:pos], 3
        jmp     .again
.snap:  cmp     byte [cs:settling], 0
        jne     .snap_now
        mov     byte [cs:settling], 1
        jmp     .no_key
.snap_now:
        mov     byte [cs:settling], 0
        call    take_snapshot
        inc     word [cs:pos]
        jmp     .again
.hold:  call    screen_holds
        jnc     .held
        sti
        hlt
        jmp     .hold
.until: call    screen_holds
        jc      .no_key
.held:  xor     ax, ax
        mov     al, [cs:si + 3]
        add     ax, 4
        add     [cs:pos], ax
        jmp     .again
.move:  mov     cx, [cs:si + 1]
        mov     dx, [cs:si + 3]
        call    pointer_to
        add     word [cs:pos], 5
        jmp     .again

.used_up:
        pop     ax
        pop     dx
        pop     cx
        pop     bx
        pop     si
        cmp     al, al                  ; ZF set
        stc
        ret
.no_key:
        pop     ax
        pop     dx
        pop     cx
        pop     bx
        pop     si
        or      sp, sp                  ; ZF clear (SP is never 0 here)
        stc
        ret

; The current record, a KEY or a BREAK, is consumed.
take_key:
        push    si
        mov     si, [cs:pos]
        cmp     byte [cs:si], OP_KEY
        je      .key
        mov     byte [cs:break_given], 0
        inc     word [cs:pos]
        jmp     .done
.key:   add     word [cs:pos], 3
.done:  mov     byte [cs:key_idle], 0
        pop     si
        ret

; WAIT record at SI: CF set while its ticks have not passed.
wait_over:
        push    ds
        push    eax
        push    ebx
        mov     ax, 40h
        mov     ds, ax
        mov     ebx, [6Ch]
        cmp     byte [cs:waiting], 0
        jne     .compare
        mov     byte [cs:waiting], 1
        movzx   eax, word [cs:si + 1]
        add     eax, ebx
        mov     [cs:wait_until], eax
.compare:
        sub     ebx, [cs:wait_until]    ; now - end, signed: the wait is over at 0 and above
        js      .not_yet
        mov     byte [cs:waiting], 0
        clc
        jmp     .done
.not_yet:
        stc
.done:  pop     ebx
        pop     eax
        pop     ds
        ret

; UNTIL record at SI: CF set while the screen does not hold its characters.
screen_holds:
        push    ds
        push    di
        push    cx
        push    bx
        push    ax
        call    video_segment
        mov     ds, ax
        mov     di, [cs:si + 1]
        shl     di, 1
        xor     cx, cx
        mov     cl, [cs:si + 3]
        lea     bx, [si + 4]
.next:  jcxz    .same
        mov     al, [di]
        cmp     al, [cs:bx]
        jne     .differ
        add     di, 2
        inc     bx
        dec     cx
        jmp     .next
.same:  clc
        jmp     .done
.differ:
        stc
.done:  pop     ax
        pop     bx
        pop     cx
        pop     di
        pop     ds
        ret

take_snapshot:
        push    ds
        push    cs
        pop     ds
        mov     al, [snap_count]
        aam                             ; AH = tens, AL = units
        add     ax, 3030h
        mov     [snap_name + 7], ah
        mov     [snap_name + 8], al
        inc     byte [snap_count]
        mov     dx, snap_name
        call    snapshot
        pop     ds
        ret

; ---- int 33h: the mouse driver of the script ----

int33:
        cmp     ax, 0
        je      .reset
        cmp     ax, 1
        je      .show
        cmp     ax, 2
        je      .hide
        cmp     ax, 3
        je      .position
        cmp     ax, 5
        je      .presses
        iret

.reset: call    pointer_off
        mov     word [cs:hide_count], -1
        mov     word [cs:pointer_x], 320
        mov     word [cs:pointer_y], 100
        mov     ax, 0FFFFh
        mov     bx, [cs:buttons]
        iret
.show:  cmp     word [cs:hide_count], 0
        je      .shown
        inc     word [cs:hide_count]
        jnz     .shown
        call    pointer_on
.shown: iret
.hide:  cmp     word [cs:hide_count], 0
        jne     .hidden
        call    pointer_off
.hidden:
        dec     word [cs:hide_count]
        iret
.position:
        xor     bx, bx
        mov     cx, [cs:pointer_x]
        mov     dx, [cs:pointer_y]
        iret
.presses:
        push    si
        mov     si, [cs:pos]
        xor     ax, ax                  ; no press yet
        cmp     si, [cs:script_end]
        jae     .count
        cmp     byte [cs:si], OP_CLICK
        jne     .count
        cmp     [cs:si + 1], bl
        jne     .count
        cmp     byte [cs:key_idle], 0
        je      .count
        push    cx
        push    dx
        mov     cx, [cs:si + 2]
        mov     dx, [cs:si + 4]
        call    pointer_to
        pop     dx
        pop     cx
        add     word [cs:pos], 6
        mov     ax, 1
.count: mov     bx, ax
        xor     ax, ax                  ; buttons up
        mov     cx, [cs:pointer_x]
        mov     dx, [cs:pointer_y]
        pop     si
        iret

; The pointer to x = CX, y = DX, drawn again there when it shows.
pointer_to:
        push    ax
        mov     al, [cs:ptr_drawn]
        call    pointer_off
        mov     [cs:pointer_x], cx
        mov     [cs:pointer_y], dx
        cmp     al, 0
        je      .done
        call    pointer_on
.done:  pop     ax
        ret

pointer_on:
        push    ds
        push    ax
        push    bx
        push    dx
        mov     ax, [cs:pointer_y]
        shr     ax, 3
        mov     bx, 80
        mul     bx
        mov     bx, [cs:pointer_x]
        shr     bx, 3
        add     ax, bx
        shl     ax, 1
        mov     bx, ax
        mov     [cs:ptr_offset], bx
        call    video_segment
        mov     ds, ax
        mov     ax, [bx]
        mov     [cs:ptr_saved], ax
        and     ax, CELL_MASK
        xor     ax, POINTER_MASK
        mov     [bx], ax
        mov     byte [cs:ptr_drawn], 1
        pop     dx
        pop     bx
        pop     ax
        pop     ds
        ret

pointer_off:
        cmp     byte [cs:ptr_drawn], 0
        je      .done
        push    ds
        push    ax
        push    bx
        call    video_segment
        mov     ds, ax
        mov     bx, [cs:ptr_offset]
        mov     ax, [cs:ptr_saved]
        mov     [bx], ax
        mov     byte [cs:ptr_drawn], 0
        pop     bx
        pop     ax
        pop     ds
.done:  ret

; ---- int 21h: the int 23h that a Ctrl-Break makes due, and direct console
; input without the script ----
;
; The programs empty the keyboard with direct console input without waiting
; (their keyboard flush after a repaint). Some DOSes answer it from the
; BIOS's buffer alone, others through int 16h; inside it the script gives
; nothing in either, so that a scripted key always reaches the poll that
; waits for it instead of the flush before that poll.

int21:
        cmp     byte [cs:break_pending], 0
        jne     .break
        cmp     ah, 06h
        jne     .dos
        cmp     dl, 0FFh
        je      .direct_input
.dos:   jmp     far [cs:old21]
.direct_input:
        mov     byte [cs:direct_input], 1
        sti
        pushf
        call    far [cs:old21]
        mov     byte [cs:direct_input], 0
        retf    2                       ; with the flags DOS returns (ZF: no character)
.break: mov     byte [cs:break_pending], 0
        mov     [cs:sp_at_break], sp
        int     23h
        pushf
        pop     word [cs:flags_at_break]
        cmp     sp, [cs:sp_at_break]
        je      .dos                    ; IRET: the call goes on
        add     sp, 2                   ; RETF: the flags of the INT are left
        test    byte [cs:flags_at_break], 1
        jz      .dos
        mov     ax, 4C00h               ; carry set: the program is ended
        jmp     .dos

%include "snapshot.inc"
%include "tailname.inc"

; ---- installation (stays resident too: the script is read behind it) ----

install:
        call    tail_file_name
        jc      .usage
        mov     ax, 3D00h
        mov     dx, file_name
        int     21h
        jc      .unreadable
        mov     bx, ax
        mov     ah, 3Fh
        mov     cx, SCRIPT_MAX + 2
        mov     dx, script_header
        int     21h
        jc      .unreadable
        cmp     ax, 2
        jb      .unreadable
        add     ax, script_header
        mov     [script_end], ax
        mov     ah, 3Eh
        int     21h

        mov     ah, 52h                 ; the first memory control block
        int     21h
        mov     ax, [es:bx - 2]
        mov     [first_mcb], ax
        movzx   ax, byte [script_buttons]
        mov     [buttons], ax

        mov     ax, 3516h
        int     21h
        mov     [old16], bx
        mov     [old16 + 2], es
        mov     ax, 3521h
        int     21h
        mov     [old21], bx
        mov     [old21 + 2], es
        mov     ax, 2516h
        mov     dx, int16
        int     21h
        mov     ax, 2521h
        mov     dx, int21
        int     21h
        cmp     byte [mouse_mode], MOUSE_FEED
        jne     .not_fed
        mov     ax, 2533h
        mov     dx, int33
        int     21h
        jmp     .mouse_done
.not_fed:
        cmp     byte [mouse_mode], MOUSE_NONE
        jne     .mouse_done
        push    ds
        xor     dx, dx
        mov     ds, dx
        mov     ax, 2533h
        int     21h
        pop     ds
.mouse_done:
        mov     es, [2Ch]               ; the environment copy is not needed
        mov     ah, 49h
        int     21h
        mov     dx, [script_end]
        add     dx, 15
        shr     dx, 4
        mov     ax, 3100h
        int     21h

.usage: mov     dx, usage_text
        jmp     .fail
.unreadable:
        mov     dx, unreadable_text
.fail:  mov     ah, 09h
        int     21h
        mov     ax, 4C01h
        int     21h

usage_text      db "usage: FEEDER script-file", 13, 10, "$"
unreadable_text db "FEEDER: the script cannot be read", 13, 10, "$"
file_name       times 80 db 0

script_header:
mouse_mode      db 0
script_buttons  db 0
script:                                 ; the records

; Stand-in for the menu shell in the DOSBox tests of the launcher. On each
; run it records what it received and what it found, then acts on its plan:
;   C:\SCREENn.BIN  the text screen as the shell found it (4,000 bytes), n = run
;   C:\TAILS.LOG    appended: the command tail's count byte, its characters, CR
;   C:\SEEN.LOG     appended: "B"/"-" launch batch, "R"/"-" return-state file,
;                   "P"/"-" pause marker in C:\TEMP, then a waiting key or "-",
;                   then CR LF
;   C:\PLAN.TXT     byte n: "B" writes the launch batch (a copy of
;                   C:\BATCH.SRC) and the return-state file, "P" also the
;                   pause marker; anything else or no byte: nothing
;   C:\FREE.LOG     appended: the largest free memory block, paragraphs (word),
;                   once this program has shrunk itself to 64 KiB
;   C:\RUNS.CNT     the run counter
        cpu     8086
        org     100h

start:
        mov     dx, runs_name
        mov     ax, 3D00h
        int     21h
        jc      .counted
        mov     bx, ax
        mov     dx, run
        mov     cx, 1
        mov     ah, 3Fh
        int     21h
        mov     ah, 3Eh
        int     21h
.counted:
        mov     al, [run]
        add     [screen_digit], al
        mov     dx, screen_name         ; the screen as the launcher left it
        call    create
        jc      .tail
        push    ds
        mov     ax, 0B800h
        mov     ds, ax
        xor     dx, dx
        mov     cx, 4000
        mov     ah, 40h
        int     21h
        pop     ds
        call    close
.tail:
        mov     dx, tails_name
        call    open_append
        jc      .seen
        mov     dx, 80h
        mov     cl, [80h]
        xor     ch, ch
        add     cx, 2
        mov     ah, 40h
        int     21h
        call    close
.seen:
        mov     dx, dta
        mov     ah, 1Ah
        int     21h
        mov     di, seen_line
        mov     dx, batch_name
        mov     al, 'B'
        call    note_file
        mov     dx, return_name
        mov     al, 'R'
        call    note_file
        mov     dx, pause_name
        mov     al, 'P'
        call    note_file
        mov     ah, 0Bh                 ; a key left waiting by the launcher?
        int     21h
        or      al, al
        jz      .no_key
        mov     ah, 08h
        int     21h
        mov     [di], al
.no_key:
        mov     dx, seen_name
        call    open_append
        jc      .plan
        mov     dx, seen_line
        mov     cx, seen_line_end - seen_line
        mov     ah, 40h
        int     21h
        call    close
.plan:
        mov     bx, 1000h               ; keep 64 KiB, as any program might
        mov     ah, 4Ah
        int     21h
        mov     bx, 0FFFFh              ; ask for too much: BX = largest free block
        mov     ah, 48h
        int     21h
        mov     [free], bx
        mov     dx, free_name
        call    open_append
        jc      .read_plan
        mov     dx, free
        mov     cx, 2
        mov     ah, 40h
        int     21h
        call    close
.read_plan:
        mov     dx, plan_name
        mov     ax, 3D00h
        int     21h
        jc      .count
        mov     bx, ax
        mov     dx, [run]
        and     dx, 0FFh
        xor     cx, cx
        mov     ax, 4200h
        int     21h
        mov     dx, plan
        mov     cx, 1
        mov     ah, 3Fh
        int     21h
        call    close
        mov     al, [plan]
        cmp     al, 'B'
        je      .launch
        cmp     al, 'P'
        jne     .count
.launch:
        mov     dx, source_name
        mov     ax, 3D00h
        int     21h
        jc      .count
        mov     bx, ax
        mov     dx, buffer
        mov     cx, 1024
        mov     ah, 3Fh
        int     21h
        mov     [length], ax
        call    close
        mov     dx, batch_name
        call    create
        jc      .count
        mov     dx, buffer
        mov     cx, [length]
        mov     ah, 40h
        int     21h
        call    close
        mov     dx, return_name
        call    create_empty
        cmp     byte [plan], 'P'
        jne     .count
        mov     dx, pause_name
        call    create_empty
.count:
        inc     byte [run]
        mov     dx, runs_name
        call    create
        jc      .done
        mov     dx, run
        mov     cx, 1
        mov     ah, 40h
        int     21h
        call    close
.done:
        mov     ax, 4C00h
        int     21h

; note_file: DX = name, AL = letter; stores AL at DI when the file exists,
; else "-"; DI moves on.
note_file:
        push    ax
        mov     cx, 0
        mov     ah, 4Eh
        int     21h
        pop     ax
        jnc     .store
        mov     al, '-'
.store:
        stosb
        ret

; create: DX = name; BX = handle of the new empty file, CF on failure.
create:
        xor     cx, cx
        mov     ah, 3Ch
        int     21h
        mov     bx, ax
        ret

create_empty:
        call    create
        jc      .done
        call    close
.done:
        ret

; open_append: DX = name; BX = handle at the file's end (created when missing).
open_append:
        mov     ax, 3D01h
        int     21h
        jc      create
        mov     bx, ax
        xor     cx, cx
        xor     dx, dx
        mov     ax, 4202h
        int     21h
        clc
        ret

close:
        mov     ah, 3Eh
        int     21h
        ret

runs_name       db "C:\RUNS.CNT", 0
screen_name     db "C:\SCREEN"
screen_digit    db "0.BIN", 0
tails_name      db "C:\TAILS.LOG", 0
seen_name       db "C:\SEEN.LOG", 0
free_name       db "C:\FREE.LOG", 0
plan_name       db "C:\PLAN.TXT", 0
source_name     db "C:\BATCH.SRC", 0
batch_name      db "C:\TEMP\$$MENU$$.BAT", 0
return_name     db "C:\TEMP\$RETURN$.FIL", 0
pause_name      db "C:\TEMP\$PAUSE$.FIL", 0
run             db 0, 0
plan            db 0
seen_line       db "----", 13, 10
seen_line_end:
length          dw 0
free            dw 0
dta             times 43 db 0
buffer:

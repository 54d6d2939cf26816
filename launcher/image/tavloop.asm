; TAVLOOP.COM: the launcher. A start-up, a small command run time, and the
; launcher cycle as a step list (byte code, see steps.h) that the run time
; executes. Every region sits at a fixed byte offset, since the installer
; patches the header slots and the host player reads the data block, the
; label table and the step list of this very image.
;
; Build: nasm -f bin -I<folder of image_layout.inc> tavloop.asm -o TAVLOOP.COM
; (IMAGE_SIZE bytes); the build writes image_layout.inc from steps.h.

%include "layout.inc"

        cpu     8086
        bits    16
        org     LOAD_BASE

; ---------------------------------------------------------------------------
; Start-up (41 bytes). A .COM starts with CS = DS = ES = SS = its PSP.
start:
        cld
        mov     bp, [data_block_address]
        mov     sp, [bp + DB_STACK_TOP]
        mov     bx, [bp + DB_MEMORY_KEPT]
        mov     ah, 4Ah                 ; shrink the memory block to the kept size
        int     21h
        mov     ax, [002Ch]             ; the PSP's environment segment
        mov     [bp + DB_ENVIRONMENT], ax
        mov     byte [bp + DB_OUTPUT_ATTRIBUTE], 7
        mov     ax, exit_255            ; a step list that runs off its end ends with 255
        push    ax
        mov     si, [bp + DB_FIRST_STEP]
        jmp     run_steps
exit_255:
        mov     ax, 4CFFh
        int     21h

        place   DATA_BLOCK_ADDRESS_OFFSET, start_up
data_block_address:
        dw      data_block

; ---------------------------------------------------------------------------
; Command run time (up to 1,793 bytes).
%include "runtime_steps.inc"
%include "runtime_screen.inc"
%include "runtime_expand.inc"
%include "runtime_files.inc"
%include "runtime_child.inc"
%include "runtime_texts.inc"

; ---------------------------------------------------------------------------
; Script data block header (37 bytes). Load address 0x082C.
        place   DATA_BLOCK_OFFSET, run_time
data_block:
        dw      first_step              ;  0 address of the first step
        dw      10E0h                   ;  2 stack top; the saved stack while a child runs
        dw      KEPT_PARAGRAPHS         ;  4 memory kept, paragraphs
        dw      expansion_buffer        ;  6 expansion buffer (count byte before it)
        dw      image_end               ;  8 directory search record
        dw      0EE0h                   ; 10 path work area (4 reserved bytes, then the path)
        dw      0FFFFh                  ; 12 variable list: empty
        times   10 db 0                 ; 14 not used by the launcher cycle
        dw      label_table - data_block ; 24 label table, from the block start
        dw      0                       ; 26 environment segment
        dw      0                       ; 28 not used by the launcher cycle
        db      0                       ; 30 exit code of the last child
        db      0                       ; 31 parameter shift
        db      0, 0                    ; 32 not used by the launcher cycle
        db      0                       ; 34 echo setting
        db      0                       ; 35 not used by the launcher cycle
        db      0                       ; 36 output attribute

; ---------------------------------------------------------------------------
; Label table (43 bytes): distance to the next record, label address, name.
        place   1873, data_block
label_table:
label_chkfiles:
        dw      label_load - label_chkfiles, chkfiles_step
        db      8, "CHKFILES"
label_load:
        dw      label_runbatch - label_load, load_step
        db      4, "LOAD"
label_runbatch:
        dw      label_end - label_runbatch, runbatch_step
        db      8, "RUNBATCH"
label_end:
        dw      0FFFFh, end_step
        db      3, "END"

; ---------------------------------------------------------------------------
; Step texts (649 bytes). Messages end in CR LF; argument texts carry a count
; byte (including the closing CR) in front.
        place   1916, label_table
%include "cycle_texts.inc"

; ---------------------------------------------------------------------------
; Step list (471 bytes), entered at 0x0B05. kNop steps keep the labels at
; their fixed addresses.
        place   FIRST_STEP_ADDRESS - LOAD_BASE, step_texts
%include "cycle_steps.inc"

; ---------------------------------------------------------------------------
; The place of the expansion buffer: zero bytes up to the image end.
        place   3036, step_list
        db      0                       ; last byte of the step list area
        db      0                       ; count byte of the expansion buffer
expansion_buffer:
        place   IMAGE_SIZE, expansion_area
image_end:

%include "layout_checks.inc"

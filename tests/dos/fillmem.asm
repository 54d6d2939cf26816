; FILLMEM: fills every free block of conventional memory, and its own block
; beyond its image, with the byte A5h, then ends. The programs started
; after it get memory that holds this pattern instead of what the machine
; happened to leave there (zeros, in most emulators), so that one that
; reads memory it never wrote shows it.
        cpu     8086
        org     100h

PATTERN         equ 0A5A5h
CHUNK           equ 800h                ; paragraphs filled at a time (32 KiB)

start:
        mov     sp, stack_top
        mov     ah, 52h                 ; the first memory control block
        int     21h
        mov     bx, [es:bx - 2]
.block:
        mov     es, bx
        mov     dl, [es:0]              ; 'Z' on the last block
        mov     cx, [es:3]              ; paragraphs of the block
        mov     ax, [es:1]              ; its owner, 0 when free
        inc     bx                      ; its first paragraph
        push    bx
        push    cx
        test    ax, ax
        jz      .fill
        mov     si, cs
        cmp     ax, si
        jne     .skip
        mov     ax, cs                  ; own block: from the paragraph past the image
        add     ax, (image_end - start + 100h + 15) / 16
        sub     ax, bx
        cmp     ax, cx
        jae     .skip
        sub     cx, ax
        add     bx, ax
.fill:  call    fill
.skip:  pop     cx
        pop     bx
        add     bx, cx
        cmp     dl, 'Z'
        jne     .block
        mov     ax, 4C00h
        int     21h

; Fills CX paragraphs from segment BX with the pattern.
fill:
        cld
.chunk: jcxz    .done
        mov     si, cx
        cmp     si, CHUNK
        jbe     .part
        mov     si, CHUNK
.part:  mov     es, bx
        xor     di, di
        push    cx
        mov     cx, si
        shl     cx, 1                   ; 8 words a paragraph
        shl     cx, 1
        shl     cx, 1
        mov     ax, PATTERN
        rep stosw
        pop     cx
        add     bx, si
        sub     cx, si
        jmp     .chunk
.done:  ret

        align   2
stack:  times 128 dw 0
stack_top:
image_end:

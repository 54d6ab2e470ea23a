# The embedded typeface: Inter Regular (OpenType, CFF outlines, 258,992 bytes) from Debian's
# fonts-inter package, and its SIL Open Font License text, which travels with every copy.
# Read-only data of the plug-in; the fonts code registers the file from memory.

    .section .rdata,"dr"
    .balign 16
    .globl  _embeddedTypeface
    .globl  _embeddedTypefaceEnd
    .globl  _embeddedTypefaceLicence
_embeddedTypeface:
    .incbin "assets/Inter-Regular.otf"
_embeddedTypefaceEnd:
    .balign 4
_embeddedTypefaceLicence:           # zero-terminated text
    .incbin "assets/OFL.txt"
    .byte   0

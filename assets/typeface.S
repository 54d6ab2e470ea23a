# The embedded typeface: Inter Regular and Inter SemiBold (static OpenType, CFF outlines, 258,992
# and 270,760 bytes) from Debian's fonts-inter package, and their SIL Open Font License text, which
# travels with every copy. Read-only data of the plug-in; the fonts code registers both files from
# memory, so that the weight-600 texts get the true semibold instead of an emboldened Regular.

    .section .rdata,"dr"
    .balign 16
    .globl  _embeddedTypeface
    .globl  _embeddedTypefaceEnd
    .globl  _embeddedSemiBoldTypeface
    .globl  _embeddedSemiBoldTypefaceEnd
    .globl  _embeddedTypefaceLicence
_embeddedTypeface:
    .incbin "assets/Inter-Regular.otf"
_embeddedTypefaceEnd:
    .balign 16
_embeddedSemiBoldTypeface:
    .incbin "assets/Inter-SemiBold.otf"
_embeddedSemiBoldTypefaceEnd:
    .balign 4
_embeddedTypefaceLicence:           # zero-terminated text
    .incbin "assets/OFL.txt"
    .byte   0

# FrameHook: the game's per-frame member call lands here (frame_hook.cpp). The game's object in
# ECX goes on to the previous target untouched (frameHook.previousTarget, at offset 0); the
# previous target's result goes back. The plug-in's callback runs in between.

    .text
    .globl  _FrameHook
    .def    _FrameHook; .scl 2; .type 32; .endef
_FrameHook:
    pushl   %ecx
    movl    _frameHook, %eax
    testl   %eax, %eax
    jz      1f
    call    *%eax
1:  pushl   %eax
    call    _RunFrameCallback
    popl    %eax
    popl    %ecx
    ret

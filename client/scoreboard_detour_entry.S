# ScoreboardDetour (scoreboard_detour.cpp): the client's member call of its scoreboard routine
# lands here. Either the call goes on to the trampoline with the object in ECX and the stack as
# the client left it, or it returns 0 at once.

    .text
    .globl  _ScoreboardDetour
    .def    _ScoreboardDetour; .scl 2; .type 32; .endef
_ScoreboardDetour:
    pushl   %ecx
    pushl   %edx
    pushl   %ecx
    call    _RouteScoreboardCall
    addl    $4, %esp
    popl    %edx
    popl    %ecx
    testl   %eax, %eax
    jz      1f
    jmp     *%eax
1:  ret

/*
 * Runs a callee with chosen registers and flags and captures what it was entered with and what it
 * returned. Tests fill probeIn and probeCallee, call CallWithProbeRegisters, then read probeOut,
 * and probeSeen if ProbeTarget was reached.
 */
#include "register_probe.h"

extern "C" {
// The assembly reaches the fields by byte offset, eax at +0 up to flags at +28, so their order
// must not change.
ProbeRegisters probeIn, probeOut, probeSeen;
uintptr_t probeCallee;
int32_t probeEspDrift;
// There is one slot, so a hook must not call CallWithProbeRegisters again.
uint32_t probeSavedEsp;
uint32_t probeTargetResult, probeTargetFlags = 0x202, probeTargetCalls;
void (*probeTargetHook)();
}

ProbeRegisters DistinctProbeRegisters()
{
    // CF, PF, ZF, SF and OF set, AF and DF clear (bit 1 always reads 1).
    return {0xA0A0A0A0, 0xB0B0B0B0, 0x00C0FFEE, 0xD0D0D0D0, 0xE0E0E0E0, 0xF0F0F0F0, 0x0BADBEEF, 0x08C7};
}

// Flags are loaded before the registers because mov leaves them alone, and captured before subl or
// incl can change them. pushal and popal keep the hook from disturbing the registers ProbeTarget
// must preserve.
asm(R"(
    .text
    .globl  _CallWithProbeRegisters
_CallWithProbeRegisters:
    pushl   %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi
    movl    %esp, _probeSavedEsp
    pushl   _probeIn+28
    popfl
    movl    _probeIn+0, %eax
    movl    _probeIn+4, %ebx
    movl    _probeIn+8, %ecx
    movl    _probeIn+12, %edx
    movl    _probeIn+16, %esi
    movl    _probeIn+20, %edi
    movl    _probeIn+24, %ebp
    call    *_probeCallee
    pushfl
    popl    _probeOut+28
    movl    %eax, _probeOut+0
    movl    %ebx, _probeOut+4
    movl    %ecx, _probeOut+8
    movl    %edx, _probeOut+12
    movl    %esi, _probeOut+16
    movl    %edi, _probeOut+20
    movl    %ebp, _probeOut+24
    movl    %esp, %eax
    subl    _probeSavedEsp, %eax
    movl    %eax, _probeEspDrift
    movl    _probeSavedEsp, %esp
    cld
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

    .globl  _ProbeTarget
_ProbeTarget:
    pushfl
    popl    _probeSeen+28
    movl    %eax, _probeSeen+0
    movl    %ebx, _probeSeen+4
    movl    %ecx, _probeSeen+8
    movl    %edx, _probeSeen+12
    movl    %esi, _probeSeen+16
    movl    %edi, _probeSeen+20
    movl    %ebp, _probeSeen+24
    incl    _probeTargetCalls
    pushal
    cld
    movl    _probeTargetHook, %eax
    testl   %eax, %eax
    jz      1f
    call    *%eax
1:  popal
    movl    _probeTargetResult, %eax
    movl    $0xC1C1C1C1, %ecx
    movl    $0xD1D1D1D1, %edx
    pushl   _probeTargetFlags
    popfl
    ret
)");

// Calls code with every general register and the flags set to chosen values, and a stand-in
// callee that records what it was entered with: for checking that patched calls hand the
// game's registers on and back unchanged.
#pragma once

#include <cstdint>

struct ProbeRegisters {
    uint32_t eax, ebx, ecx, edx, esi, edi, ebp, flags;
};

// The arithmetic flags (CF, PF, AF, ZF, SF, OF) and the direction flag.
constexpr uint32_t probeFlagMask = 0x0CD5;

extern "C" {
extern ProbeRegisters probeIn;    // loaded before the call
extern ProbeRegisters probeOut;   // as the call returned
extern ProbeRegisters probeSeen;  // as ProbeTarget was entered
extern uintptr_t probeCallee;     // what CallWithProbeRegisters calls
extern int32_t probeEspDrift;     // esp after the call minus esp before: 0 when balanced

// ProbeTarget: records probeSeen, counts the call, runs probeTargetHook (if set), then returns
// with eax = probeTargetResult, ecx = 0xC1C1C1C1, edx = 0xD1D1D1D1, flags = probeTargetFlags,
// and every other register as it was entered with. Takes no stack arguments.
extern uint32_t probeTargetResult;
extern uint32_t probeTargetFlags;
extern uint32_t probeTargetCalls;
extern void (*probeTargetHook)();

void CallWithProbeRegisters();
void ProbeTarget();
}

// Fixed values for probeIn: distinct registers, several arithmetic flags set, direction clear.
ProbeRegisters DistinctProbeRegisters();

// The probe's own reading of the client's code, done the way the plug-in is meant to do it: the
// "Players: %d" string, the push of its address and the routine's first bytes before it, the
// refresh call inside the routine, and the bit-stream calls in the code before the routine.
#pragma once

#include "client/client_build.h"

#include <cstdint>

struct RoutineSearch {
    uintptr_t formatString;   // 0: not found
    int formatSection;        // index of the section that holds it
    uintptr_t push;           // the push that led to the routine
    uintptr_t routine;        // 0: not found by the scan
};

struct BitStreamSearch {
    uintptr_t init, write, free;
    uint32_t netInterfaceOffset;
    bool found;
};

RoutineSearch SearchScoreboardRoutine(uintptr_t base);
BitStreamSearch SearchBitStreamCalls(uintptr_t routine, ClientBuild build);
uintptr_t SearchRefreshCall(uintptr_t routine);

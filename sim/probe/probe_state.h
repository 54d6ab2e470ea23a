// What the probe learned at start-up and shares between its start-up thread, its frame hook and
// its chat command. Owned by probe_main.cpp.
#pragma once

#include "client/client_build.h"

#include <windows.h>

#include <cstdint>

struct ProbeFindings {
    uintptr_t clientBase;
    ClientBuild build;
    uintptr_t routine;          // the client's scoreboard routine, 0 when not found
    uintptr_t refreshCall;      // target of the routine's refresh call, 0 when not found
    uintptr_t bitStreamInit;    // 0 when the bit-stream calls were not found
    uintptr_t bitStreamWrite;
    uintptr_t bitStreamFree;
    uint32_t netInterfaceOffset;
    bool bitStreamCallsFound;
};

extern ProbeFindings probeFindings;

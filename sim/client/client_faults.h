// Faults on demand: client pointers that lead into a no-access page, and client functions that
// fault when called. Targets are named as in sim/README.md ("fault" directive).
#pragma once

#include <cstdint>

enum FaultingCall {
    faultRemoteName,
    faultRemoteScore,
    faultRemotePing,
    faultLocalName,
    faultLocalScore,
    faultLocalPing,
    faultLocalColor,
    faultRemoteColor,
    faultRefresh,
    faultSend,
    faultingCallCount
};

// Arms a fault; id is the player id for per-player targets, -1 for every player. False for an
// unknown target.
bool InjectFault(const char* target, int32_t id);
// Inside a client function: faults (reads the no-access page) when armed for this id.
void FaultIfArmed(FaultingCall call, int32_t id);

// What the plug-in learns from the client's own scoreboard routine: the refresh call it makes,
// the bit-stream functions in the code before it, and the object of its latest call.
#pragma once

#include <cstdint>

// Client function the routine calls early on (on the network-game object) to refresh scores and
// pings; 0 when not found.
extern uintptr_t ScoreboardRefreshCall;

struct BitStreamCalls {
    uintptr_t bitStreamInit;       // constructor: stream alone
    uintptr_t bitStreamWriteBits;  // stream, data pointer, bit count, right-aligned flag
    uintptr_t bitStreamFree;       // destructor: stream alone
    uint32_t netInterfaceOffset;   // network interface in the network-game object
    bool rpcCallsFound;            // all three functions known
};
extern BitStreamCalls bitStreamCalls;

// The scoreboard object of the client's latest call of its routine; null before.
extern void* volatile clientScoreboardObject;

// samp.dll as the plug-in knows it: where it is loaded, which build it is, that build's addresses,
// and what the plug-in learned from the client's own scoreboard routine. One record, filled by the
// start-up thread once it found the client (the routine's object by every call of the routine).
#pragma once

#include "client/address_book.h"
#include "client/client_build.h"

#include <windows.h>

#include <cstdint>

// The client's click-player request, as found in the code before its scoreboard routine.
struct BitStreamCalls {
    uintptr_t bitStreamInit;       // constructor: stream alone
    uintptr_t bitStreamWriteBits;  // stream, data pointer, bit count, right-aligned flag
    uintptr_t bitStreamFree;       // destructor: stream alone
    uint32_t netInterfaceOffset;   // network interface in the network-game object
    bool rpcCallsFound;            // all three functions known
};

struct ClientModule {
    uintptr_t base;                  // samp.dll; 0 while it is not loaded or not found yet
    ClientBuild build;               // 0: not one of the six known builds
    const ClientAddressBook* book;   // the build's addresses; null for build 0
    const PlayerPoolLayout* pool;    // how the build's player pool is read; null for build 0
    uintptr_t refreshCall;           // what the routine calls to refresh scores and pings; 0: none
    BitStreamCalls bitStream;
    void* scoreboardObject;          // the object of the routine's latest call; null before
};

// The client of this process; all zero until the start-up thread stores it.
extern ClientModule loadedClient;

// The record for samp.dll at `module`, of the build its header tells, with that build's addresses;
// nothing learned from the routine yet. All zero for a null module.
ClientModule DescribeClient(HMODULE module);

// Finding the client's own scoreboard routine in samp.dll, and what the plug-in learns from the
// code around it: the refresh call it makes and the bit-stream functions before it.
#pragma once

#include "client/client_module.h"

#include <cstdint>

// The routine that draws the client's player list, found by the "Players: %d" format string it
// pushes and its first bytes; otherwise the build's known address if its first bytes are the
// expected ones. 0 when neither, or without a client.
uintptr_t FindScoreboardRoutine(const ClientModule& client);

// Fills client.bitStream from the code within the 1440 bytes before the routine (the client's
// click-player request); nothing is stored when the expected shape is not there.
void DiscoverBitStreamCalls(uintptr_t routine, ClientModule& client);

// Sets client.refreshCall to the target of the call the routine makes early on, on an object
// loaded from a fixed address; 0 when there is none.
void FindScoreboardRefreshCall(uintptr_t routine, ClientModule& client);

// The routine's first bytes in every build: sub esp, 0x60; push ebx; push ebp; push esi;
// mov esi, ecx. No relative operand, and an instruction ends after them.
constexpr uint32_t scoreboardPrologueSize = 8;
extern const uint8_t scoreboardPrologue[scoreboardPrologueSize];

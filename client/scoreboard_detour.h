// The detour of the client's scoreboard routine: while the replacement is enabled the client's
// own list is not drawn; otherwise the call goes on to the client's code.
#pragma once

#include <cstdint>

// Points the routine's first 8 bytes at ScoreboardDetour. Nothing when they are not the
// expected first bytes, or when memory or protection is refused.
bool InstallScoreboardDetour(uintptr_t routine);

// The routine's first bytes as the client shipped them and a jump back behind them; 0 until the
// detour is in place. Never freed.
uintptr_t ScoreboardTrampoline();

// Entered by the client's member call of its routine (scoreboard object in ECX, no stack
// arguments, a 32-bit result).
extern "C" uint32_t ScoreboardDetour();

// The decision behind the detour, once per call: remembers the object (in loadedClient) and answers
// the trampoline to run the client's routine, or 0 after suppressing the client's list.
extern "C" uintptr_t RouteScoreboardCall(void* scoreboardObject);

// Asking the client to fetch fresh scores and pings from the server while our list is up: its own
// scoreboard routine would do it, but that routine is detoured and no longer runs.
#pragma once

#include <cstdint>

// GetTickCount64 of the last request; 0 before the first.
extern uint64_t lastScoreRequestTick;

// At most once a second unless forced (the list just opened). Nothing without the client's
// refresh call or before samp.dll is found.
void RequestScoresAndPings(bool force);
// The same at a given tick.
void RequestScoresAndPingsAt(bool force, uint64_t now);

// Asking the client to fetch fresh scores and pings from the server while our list is up: its own
// scoreboard routine would do it, but that routine is detoured and no longer runs.
#pragma once

#include "client/client_module.h"

#include <cstdint>

// The pace of the requests; kept by whoever makes them.
struct ScoreRequestPace {
    uint64_t lastTick;  // GetTickCount64 of the last request; 0 before the first
};

// At most once a second unless forced (the list just opened). Nothing without the client's
// refresh call or before samp.dll is found. The time is recorded before the call: a client that
// faults there is not asked again every frame.
void KeepScoresFresh(const ClientModule& client, ScoreRequestPace& pace, bool force, uint64_t now);

// The process's millisecond clock (GetTickCount) held still and let go again by the timeline
// (`clock stop`, `clock go`), for every module of the game: what a plug-in keeps on screen for a
// second of wall time stays up in frames that an emulated CPU takes longer than that to draw. And
// moved ahead (`clock forward`), for what a plug-in shows of minutes ago.
#pragma once

#include <cstdint>

// False when GetTickCount could not be redirected; the clock then runs on untouched.
bool StopGameClock();
// Runs on from the value it stood at: the stopped time is never seen. True also when not stopped.
bool RunGameClock();
// Moves the clock `ms` ahead at once, stopped or running, as if that long had passed in a blink
// (what a plug-in shows for players who left minutes ago). False when GetTickCount could not be
// redirected.
bool ForwardGameClock(uint32_t ms);
// The time the clock was moved ahead in all: not counted against the run's time limit.
uint32_t ForwardedGameClockMs();

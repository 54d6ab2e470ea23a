// The process's millisecond clock (GetTickCount) held still and let go again by the timeline
// (`clock stop`, `clock go`), for every module of the game: what a plug-in keeps on screen for a
// second of wall time stays up in frames that an emulated CPU takes longer than that to draw. And
// moved ahead (`clock forward`), for what a plug-in shows of minutes ago. The performance counter
// made to move a fixed time a frame (`clock counter-step`), for what a plug-in measures of the
// frame rate: the same figure however the machine's frames come.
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
// From the next frame on, QueryPerformanceCounter of every module moves exactly `ms` at each
// frame's start (AdvanceSteppedPerformanceCounter) and stands still within a frame, from the value
// it had; a later call changes the step. False when its entry could not be redirected.
bool StepPerformanceCounter(uint32_t ms);
void AdvanceSteppedPerformanceCounter();
// The performance counter as it really runs, for the host's own pacing and clock.
int64_t ReadRealPerformanceCounter();

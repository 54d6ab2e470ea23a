// The process's millisecond clock (GetTickCount) held still and let go again by the timeline
// (`clock stop`, `clock go`), for every module of the game: what a plug-in keeps on screen for a
// second of wall time stays up in frames that an emulated CPU takes longer than that to draw.
#pragma once

// False when GetTickCount could not be redirected; the clock then runs on untouched.
bool StopGameClock();
// Runs on from the value it stood at: the stopped time is never seen. True also when not stopped.
bool RunGameClock();

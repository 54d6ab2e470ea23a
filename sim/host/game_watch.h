// The host watching its own memory: the game words and bytes other modules write (Part of the
// game's contract with its plug-ins), and which of its calls have been redirected.
#pragma once

// Before the frame's work: the words and bytes get values of the game's own, so that any write
// during the frame shows.
void SetWatchedGameValues();
// After the frame: records every watched value that changed, and every change of a redirected
// call (frame call, reset sites).
void RecordGameChanges();

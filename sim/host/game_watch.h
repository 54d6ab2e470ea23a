// The host watching its own memory: the game words and bytes other modules write (Part of the
// game's contract with its plug-ins), and which of its calls have been redirected.
#pragma once

// Before the frame's work: the words and bytes get values of the game's own, so that any write
// during the frame shows.
void SetWatchedGameValues();
// After the frame: records every watched value that changed, and every change of a redirected
// call (frame call, reset sites).
void RecordGameChanges();

#include <cstdint>

// The relative call site of reset pair `pair` (0..12): its before-site or its after-site.
uintptr_t ResetCallSite(int pair, bool after);
// Replaces the 5-byte call at site, as a mod that took the call over might: NOPs, or for a call
// that took a stack argument `add esp, 4` and NOPs. From then on the watch checks that those
// bytes stay. False when the site cannot be made writable.
bool NopGameCallSite(uintptr_t site, bool dropArgument);

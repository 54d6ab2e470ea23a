// Keeping the list fresh while it is shown: the first frame of an opening asks the client for
// fresh scores and pings and rebuilds and sorts the snapshot at once; later frames ask at most
// once a second and rebuild at most every 100 ms. A frame in which the list is hidden forgets
// the opening (the picked player, the frame-rate meter).
#pragma once

#include <cstdint>

// One frame at GetTickCount64 `now`, from the loaded client.
void RefreshScoreboard(bool shown, uint64_t now);

// Whether the snapshot is due for a rebuild: on the first frame of an opening, before the first
// rebuild, and 100 ms or more after the last one (ticks compared by unsigned difference).
bool IsSnapshotRebuildDue(bool justOpened, uint64_t lastRebuildTick, uint64_t now);

// The order of the snapshot's rows: the local player first, then by id or by score as the user chose.
#pragma once

#include "scoreboard/player_snapshot.h"

// True when a is listed before b under the current sort setting. A strict weak order; within one
// snapshot no two rows compare equal.
bool PlayerRowLess(const PlayerRow& a, const PlayerRow& b);

// Sorts the first rowCount rows of playerSnapshot in place, without allocating.
void SortPlayerSnapshot();

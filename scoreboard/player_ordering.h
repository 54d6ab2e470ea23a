// The order of the snapshot's rows: the local player first, then (when the user wants them there)
// the friends, then everyone else, each group by the column the user chose, in its direction, and
// by ascending id among equals.
#pragma once

#include "scoreboard/player_snapshot.h"

// True when a is listed before b under the current settings (sort, sortDescending,
// friendsFirst; names compared ignoring case in the ANSI code page). A strict weak order; within
// one snapshot no two rows compare equal.
bool PlayerRowLess(const PlayerRow& a, const PlayerRow& b);

// Sorts the first rowCount rows of playerSnapshot in place, without allocating. Reads the rows'
// isFriend, so MarkPlayerRows comes first. By name, the rows of pool slots are ordered by the
// ranks of their kept names (kept_slots.h), which change only when a name does: the order is the
// one PlayerRowLess gives without folding and comparing a thousand names at every rebuild.
void SortPlayerSnapshot();

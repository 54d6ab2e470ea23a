// The rows the panel lists: every row of the snapshot, or the ones its query lets through
// (player_filter.h), and what puts them in order again. Each operation takes the records it works
// on; the panel hands it its own.
#pragma once

#include "scoreboard/player_filter.h"
#include "scoreboard/player_snapshot.h"

#include <cstdint>

int32_t ListedCount(const PlayerSnapshot& snapshot, const PlayerFilter& listed);
// Listed row k (0 <= k < ListedCount).
const PlayerRow& ListedRow(const PlayerSnapshot& snapshot, const PlayerFilter& listed, int32_t k);
// The listed index of the player with this id; -1 when none is listed (or the id is negative).
int32_t FindListedRow(const PlayerSnapshot& snapshot, const PlayerFilter& listed, int32_t id);

// The snapshot was rebuilt, the friend list or the sort changed: the player snapshot's marks and
// order again (MarkPlayerRows, SortPlayerSnapshot), then the query's rows (none set: every row).
void ReorderListedRows(const char* query, PlayerFilter& listed);

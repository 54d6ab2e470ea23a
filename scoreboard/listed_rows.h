// The rows the panel lists: every row of its tab (the snapshot's, or the players who left), or the
// ones its query lets through (player_filter.h), and what puts them in order again. Each operation
// takes the records it works on; the panel hands it its own.
#pragma once

#include "scoreboard/panel_state.h"
#include "scoreboard/player_filter.h"
#include "scoreboard/player_snapshot.h"

#include <cstdint>

// The rows of the tab: the snapshot's on "Online", the players who left, newest first, on "Left".
PlayerRows TabRows(const ScoreboardPanelState& state);

int32_t ListedCount(const PlayerRows& rows, const PlayerFilter& listed);
// Listed row k (0 <= k < ListedCount), and its index among the rows.
const PlayerRow& ListedRow(const PlayerRows& rows, const PlayerFilter& listed, int32_t k);
int32_t ListedIndex(const PlayerFilter& listed, int32_t k);
// Where the query stands in listed row k's wide name (FindQueryInName, as the rows were listed);
// -1 when it does not, or no query is set.
int32_t ListedMatch(const PlayerFilter& listed, int32_t k);
// The listed index of the player with this id; -1 when none is listed (or the id is negative).
int32_t FindListedRow(const PlayerRows& rows, const PlayerFilter& listed, int32_t id);

// The snapshot was rebuilt, the friend list, the sort or the tab changed: the player snapshot's
// marks and order again (MarkPlayerRows, SortPlayerSnapshot), the friend marks of the players
// who left, then the query's rows of the tab (none set: every row).
void ReorderListedRows(ScoreboardPanelState& state);
// The tab's rows changed (or it is another tab): the query's rows of them again; none set, every
// row is listed as it is.
void RefilterListedRows(ScoreboardPanelState& state);

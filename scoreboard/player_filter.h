// Finding players in the list: the rows of the snapshot (or of the players who left) that a query
// lets through, worked out when the rows change or the query does (never per frame), kept as row
// indices so that the panel draws them in their own order without copying a row.
#pragma once

#include "scoreboard/player_snapshot.h"

#include <cstdint>

constexpr int32_t maxQueryLength = 24;                // characters of the system's ANSI code page
constexpr int32_t maxQueryBytes = 2 * maxQueryLength;  // all of them double-byte

struct PlayerFilter {
    bool active;                      // a query is set: only `rows` are listed
    int32_t rows[SnapshotCapacity];   // indices into the snapshot, in its order
    int32_t count;
};

// A row is listed when its name contains the query, ignoring case by the system's own case
// mapping of its ANSI code page (a double-byte character is compared as it is), or, when the query
// is all digits, when its id starts with those digits. An empty query lists every row (inactive).
void ApplyPlayerFilter(const PlayerRows& rows, const char* query, PlayerFilter& out);

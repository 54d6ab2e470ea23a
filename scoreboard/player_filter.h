// Finding players in the list: the rows of the snapshot (or of the players who left) that a query
// lets through, worked out when the rows change or the query does (never per frame), kept as row
// indices so that the panel draws them in their own order without copying a row.
#pragma once

#include "scoreboard/player_snapshot.h"

#include <cstdint>

constexpr int32_t maxQueryLength = 24;                // characters of the system's ANSI code page
constexpr int32_t maxQueryBytes = 2 * maxQueryLength;  // all of them double-byte

struct PlayerFilter {
    bool active;                        // a query is set: only `rows` are listed
    int32_t rows[SnapshotCapacity];     // indices into the snapshot, in its order
    int8_t matchAt[SnapshotCapacity];   // where the query stands in rows[k]'s wide name (FindQueryInName)
    int32_t count;
    wchar_t folded[maxQueryBytes + 1];  // the query as names are compared with it (UTF-16)
    int32_t foldedLength;               // UTF-16 units
    bool digits;                        // the query is all digits: ids match by their start too
};

// A row is listed when its name contains the query, both in the UTF-16 form the panel draws
// (the query, typed in the ANSI code page, widened as the names are), ignoring case by the
// system's own case mapping; or, when the query is all digits, when its id starts with those
// digits. An empty query lists every row (inactive).
void ApplyPlayerFilter(const PlayerRows& rows, const char* query, PlayerFilter& out);

// Where a listed row shows what matched, for the panel to mark it: the first place the active
// query stands in the row's wide name (a unit offset at a character boundary; its length is
// foldedLength), -1 when it does not stand there (or no query is set). Folding keeps one unit
// for each, so the offset is the name's own. ApplyPlayerFilter keeps it for each listed row
// (matchAt), so that the panel never folds a name per frame.
int32_t FindQueryInName(const PlayerFilter& filter, const wchar_t* name);
// Whether the row's id is listed by its first digits: the digits of the query are the id's first
// foldedLength digits.
bool IsIdMatched(const PlayerFilter& filter, int32_t id);

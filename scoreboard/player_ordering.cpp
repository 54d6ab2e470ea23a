#include "scoreboard/player_ordering.h"

#include "core/settings.h"

#include <algorithm>

namespace {

// What one group of rows (the local rows, or the others) looks like in the order they stand.
struct GroupSpread {
    uint32_t size = 0;
    int32_t lastId = 0;
    int32_t lastScore = 0;
    uint32_t idsAnySet = 0, idsAllSet = ~0u;        // over IdRank
    uint32_t scoresAnySet = 0, scoresAllSet = ~0u;  // over ScoreRank
    bool idsAscend = true;     // in id order
    bool scoresDescend = true; // in score order (ties by ascending id)
};

// Radix digits of up to 11 bits: a counting table of 2048 entries, about twice the rows.
constexpr uint32_t maxDigitBits = 11;

// The rows' order as it is built: for each place, the index of the row that moves there. Sorting
// these indices and then moving each row once is far cheaper than sorting the 52-byte rows.
uint32_t sourceOf[SnapshotCapacity];
uint32_t sourceScratch[SnapshotCapacity];
uint32_t digitStarts[1u << maxDigitBits];

// Ranks as unsigned numbers in the order wanted: ids ascending, scores descending (the sign bit
// flipped so that signed values order as unsigned ones). Function objects, so that the sorting
// passes inline them.
struct IdRank {
    uint32_t operator()(const PlayerRow& row) const { return static_cast<uint32_t>(row.id) ^ 0x80000000u; }
};
struct ScoreRank {
    uint32_t operator()(const PlayerRow& row) const { return static_cast<uint32_t>(row.score) ^ 0x7FFFFFFFu; }
};

void AddToSpread(GroupSpread& spread, const PlayerRow& row)
{
    if (spread.size > 0) {
        spread.idsAscend = spread.idsAscend && spread.lastId <= row.id;
        spread.scoresDescend = spread.scoresDescend && (spread.lastScore > row.score ||
                                                        (spread.lastScore == row.score && spread.lastId <= row.id));
    }
    spread.lastId = row.id;
    spread.lastScore = row.score;
    spread.idsAnySet |= IdRank{}(row);
    spread.idsAllSet &= IdRank{}(row);
    spread.scoresAnySet |= ScoreRank{}(row);
    spread.scoresAllSet &= ScoreRank{}(row);
    ++spread.size;
}

// One pass over the rows: spreads[0] describes the local rows, spreads[1] the others. True when
// every local row stands before every other row.
bool SpreadRows(const PlayerRow* rows, uint32_t count, GroupSpread (&spreads)[2])
{
    bool localsFirst = true;
    for (uint32_t i = 0; i < count; ++i) {
        localsFirst = localsFirst && (!rows[i].isLocal || spreads[0].size == i);
        AddToSpread(spreads[rows[i].isLocal ? 0 : 1], rows[i]);
    }
    return localsFirst;
}

// The local rows' indices, then the others', each group in the order the rows stand.
void PlaceGroups(const PlayerRow* rows, uint32_t count, bool localsFirst)
{
    if (localsFirst) {
        for (uint32_t i = 0; i < count; ++i)
            sourceOf[i] = i;
        return;
    }
    uint32_t next = 0;
    for (bool local : {true, false})
        for (uint32_t i = 0; i < count; ++i)
            if (rows[i].isLocal == local)
                sourceOf[next++] = i;
}

// One stable counting pass of the indices in `from` on the `width` bits from `shift` of the rank
// their rows have.
template <class Rank>
void SortIndicesByBits(const PlayerRow* rows, const uint32_t* from, uint32_t* to, uint32_t count, uint32_t shift,
                       uint32_t width, Rank rank)
{
    const uint32_t buckets = 1u << width, mask = buckets - 1;
    std::fill(digitStarts, digitStarts + buckets, 0u);
    for (uint32_t i = 0; i < count; ++i)
        ++digitStarts[(rank(rows[from[i]]) >> shift) & mask];
    uint32_t position = 0;
    for (uint32_t digit = 0; digit < buckets; ++digit) {
        uint32_t size = digitStarts[digit];
        digitStarts[digit] = position;
        position += size;
    }
    for (uint32_t i = 0; i < count; ++i)
        to[digitStarts[(rank(rows[from[i]]) >> shift) & mask]++] = from[i];
}

// Stable radix sort of a group's indices by a rank, least significant digit first, with passes
// only over the bits in which the group's ranks differ.
template <class Rank>
void SortIndices(const PlayerRow* rows, uint32_t* indices, uint32_t* scratch, uint32_t count, uint32_t differing,
                 Rank rank)
{
    while (differing != 0) {
        uint32_t shift = static_cast<uint32_t>(__builtin_ctz(differing));
        uint32_t width = std::min(maxDigitBits, 32 - static_cast<uint32_t>(__builtin_clz(differing)) - shift);
        differing &= ~(((1u << width) - 1) << shift);
        SortIndicesByBits(rows, indices, scratch, count, shift, width, rank);
        std::copy(scratch, scratch + count, indices);
    }
}

// Rows come from the rebuild in ascending id order, so the id pass is usually skipped, and a
// server's scores usually differ in few enough bits for a single pass.
void SortGroup(const PlayerRow* rows, uint32_t* indices, uint32_t* scratch, const GroupSpread& spread, SortOrder order)
{
    bool byScore = order == Score;
    if (spread.idsAscend && (!byScore || spread.scoresDescend))
        return;
    if (!spread.idsAscend)
        SortIndices(rows, indices, scratch, spread.size, spread.idsAnySet ^ spread.idsAllSet, IdRank{});
    if (byScore)
        SortIndices(rows, indices, scratch, spread.size, spread.scoresAnySet ^ spread.scoresAllSet, ScoreRank{});
}

// Moves every row to its place, each once: follows the cycles of the permutation, carrying one
// row aside per cycle.
void MoveRowsToPlaces(PlayerRow* rows, uint32_t count)
{
    for (uint32_t start = 0; start < count; ++start) {
        if (sourceOf[start] == start)
            continue;
        PlayerRow carried = rows[start];
        uint32_t place = start;
        while (sourceOf[place] != start) {
            uint32_t from = sourceOf[place];
            rows[place] = rows[from];
            sourceOf[place] = place;
            place = from;
        }
        rows[place] = carried;
        sourceOf[place] = place;
    }
}

}  // namespace

bool PlayerRowLess(const PlayerRow& a, const PlayerRow& b)
{
    if (a.isLocal != b.isLocal)
        return a.isLocal;
    if (settings.sort == Score && a.score != b.score)
        return a.score > b.score;
    return a.id < b.id;
}

void SortPlayerSnapshot()
{
    int32_t rowCount = std::min(playerSnapshot.rowCount, SnapshotCapacity);
    if (rowCount < 2)
        return;
    uint32_t count = static_cast<uint32_t>(rowCount);
    const PlayerRow* rows = playerSnapshot.rows;
    SortOrder order = settings.sort;
    GroupSpread spreads[2];
    bool localsFirst = SpreadRows(rows, count, spreads);
    // The rebuild's own order (the local row, then ascending ids) is already the order by id.
    bool inOrder = localsFirst;
    for (const GroupSpread& spread : spreads)
        inOrder = inOrder && spread.idsAscend && (order != Score || spread.scoresDescend);
    if (inOrder)
        return;
    PlaceGroups(rows, count, localsFirst);
    uint32_t localCount = spreads[0].size;
    SortGroup(rows, sourceOf, sourceScratch, spreads[0], order);
    SortGroup(rows, sourceOf + localCount, sourceScratch + localCount, spreads[1], order);
    MoveRowsToPlaces(playerSnapshot.rows, count);
}

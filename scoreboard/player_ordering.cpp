#include "scoreboard/player_ordering.h"

#include "core/ansi_case.h"
#include "core/settings.h"
#include "scoreboard/kept_slots.h"

#include <algorithm>
#include <cstring>

namespace {

// The order asked for: a column, its direction, and whether friends come right after the local
// player.
struct RowOrder {
    SortOrder column;
    bool descending;
    bool friendsFirst;
};

RowOrder CurrentOrder() { return {settings.sort, settings.sortDescending, settings.friendsFirst}; }

// The rows are listed in bands, one after the other: the local rows, the friends (when they come
// first), everyone else. The column orders each band.
constexpr uint32_t bandCount = 3;

uint32_t BandOf(const PlayerRow& row, bool friendsFirst)
{
    if (row.isLocal)
        return 0;
    return friendsFirst && row.isFriend ? 1 : 2;
}

// Radix digits of up to 11 bits: a counting table of 2048 entries, about twice the rows.
constexpr uint32_t maxDigitBits = 11;
constexpr int foldedNameSize = sizeof(PlayerRow::name);

// The rows' order as it is built: for each place, the index of the row that moves there. Sorting
// these indices and then moving each row once is far cheaper than sorting the rows themselves.
uint32_t sourceOf[SnapshotCapacity];
uint32_t sourceScratch[SnapshotCapacity];
uint32_t digitStarts[1u << maxDigitBits];

// For the order by name, by the row's index before the sort: the rank of its kept name
// (kept_slots.h), or, in a band whose rows cannot all be ranked, its name folded for comparison.
// Folding and comparing a thousand names is what made the order by name the dearest: the ranks
// change only when a name does.
uint16_t nameRanks[SnapshotCapacity];
char foldedNames[SnapshotCapacity][foldedNameSize];
// The sort's pass over the slots, and which pass last met each slot, in which band: a slot met
// twice in one sort (two rows of one id, which no rebuild makes) cannot rank both rows by its one
// kept name, and neither band of the two orders by rank.
uint32_t keepPass;
uint32_t slotMetInPass[MaxPlayerSlots];
uint8_t slotMetInBand[MaxPlayerSlots];

struct IdField {
    int32_t operator()(const PlayerRow& row) const { return row.id; }
};
struct ScoreField {
    int32_t operator()(const PlayerRow& row) const { return row.score; }
};
struct PingField {
    int32_t operator()(const PlayerRow& row) const { return row.ping; }
};

int32_t ColumnValue(const PlayerRow& row, SortOrder column)
{
    switch (column) {
    case Score: return ScoreField{}(row);
    case Ping: return PingField{}(row);
    default: return IdField{}(row);
    }
}

// The one rule of the order, for PlayerRowLess and the sort alike: the band, then the column in
// its direction, then ascending id. compareNames() answers for two rows of one band by name.
template <class CompareNames>
bool ListsBefore(const PlayerRow& a, const PlayerRow& b, const RowOrder& order, CompareNames compareNames)
{
    const uint32_t bandA = BandOf(a, order.friendsFirst), bandB = BandOf(b, order.friendsFirst);
    if (bandA != bandB)
        return bandA < bandB;
    int comparison = 0;
    if (order.column == Name) {
        comparison = compareNames(bandA);
    } else {
        const int32_t valueA = ColumnValue(a, order.column), valueB = ColumnValue(b, order.column);
        comparison = valueA < valueB ? -1 : valueA > valueB ? 1 : 0;
    }
    if (comparison != 0)
        return order.descending ? comparison > 0 : comparison < 0;
    return a.id < b.id;
}

// ListsBefore for two rows of the snapshot, named by their index before the sort.
struct IndexOrder {
    const PlayerRow* rows;
    RowOrder order;
    const bool* bandByRank;  // by name: whether a band's rows compare by their ranks
    bool operator()(uint32_t a, uint32_t b) const
    {
        return ListsBefore(rows[a], rows[b], order, [&](uint32_t band) {
            if (bandByRank[band])
                return nameRanks[a] < nameRanks[b] ? -1 : nameRanks[a] > nameRanks[b] ? 1 : 0;
            return std::strcmp(foldedNames[a], foldedNames[b]);
        });
    }
};

// The sort's pass over the slots for the row of index i, in its band: keeps the row's name and
// takes its rank. False when the row cannot be ordered by a rank: a slot another row of this
// sort has too (whose band then loses the ranks as well).
bool TakeNameRank(const PlayerRow& row, uint32_t i, uint32_t band, bool (&bandByRank)[bandCount], bool& renamed)
{
    renamed = KeepSlotName(row.id, row.name) || renamed;
    nameRanks[i] = KeptSlotOf(row.id).nameRank;
    const bool duplicate = slotMetInPass[row.id] == keepPass;
    if (duplicate)
        bandByRank[slotMetInBand[row.id]] = false;
    slotMetInPass[row.id] = keepPass;
    slotMetInBand[row.id] = static_cast<uint8_t>(band);
    return !duplicate;
}

// Ranks for the order by name, and per band whether they serve: they do for the rows of pool
// slots, each slot once; the local rows (a band of their own), and any band holding a row
// without a rank, compare their names folded.
void PrepareNameOrder(const PlayerRow* rows, uint32_t count, bool friendsFirst, bool (&bandByRank)[bandCount])
{
    if (++keepPass == 0)
        keepPass = 1;
    for (bool& byRank : bandByRank)
        byRank = true;
    RankKeptNames();  // names the marks or the watch kept since the last sort
    bool renamed = false, foldBands = false;
    for (uint32_t i = 0; i < count; ++i) {
        const PlayerRow& row = rows[i];
        const uint32_t band = BandOf(row, friendsFirst);
        const bool ranked = !row.isLocal && IsPlayerSlot(row.id) && TakeNameRank(row, i, band, bandByRank, renamed);
        if (!ranked) {
            bandByRank[band] = false;
            foldBands = foldBands || !row.isLocal;
            if (row.isLocal)  // any other row without a rank is folded with its band below
                FoldAnsiText(row.name, foldedNames[i], foldedNameSize);
        }
    }
    if (renamed) {
        RankKeptNames();
        for (uint32_t i = 0; i < count; ++i)
            if (!rows[i].isLocal && IsPlayerSlot(rows[i].id))
                nameRanks[i] = KeptSlotOf(rows[i].id).nameRank;
    }
    if (foldBands)
        for (uint32_t i = 0; i < count; ++i)
            if (!rows[i].isLocal && !bandByRank[BandOf(rows[i], friendsFirst)])
                FoldAnsiText(rows[i].name, foldedNames[i], foldedNameSize);
}

bool IsListedInOrder(uint32_t count, const IndexOrder& less)
{
    for (uint32_t i = 1; i < count; ++i)
        if (!less(i - 1, i))
            return false;
    return true;
}

// The rows' indices band by band, each band in the order its rows stand; starts[b] is where band
// b begins, starts[bandCount] the row count.
void PlaceBands(const PlayerRow* rows, uint32_t count, bool friendsFirst, uint32_t (&starts)[bandCount + 1])
{
    uint32_t next[bandCount] = {};
    for (uint32_t i = 0; i < count; ++i)
        ++next[BandOf(rows[i], friendsFirst)];
    starts[0] = 0;
    for (uint32_t band = 0; band < bandCount; ++band) {
        starts[band + 1] = starts[band] + next[band];
        next[band] = starts[band];
    }
    for (uint32_t i = 0; i < count; ++i)
        sourceOf[next[BandOf(rows[i], friendsFirst)]++] = i;
}

// A field as an unsigned rank in the order wanted, for the row of index i: the sign bit flipped
// so that signed values order as unsigned ones, every bit flipped for high to low. A function
// object, so that the sorting passes inline it.
template <class Field>
struct Rank {
    uint32_t flip;  // 0: ascending; ~0u: descending
    uint32_t operator()(const PlayerRow* rows, uint32_t i) const
    {
        return (static_cast<uint32_t>(Field{}(rows[i])) ^ 0x80000000u) ^ flip;
    }
};

// The kept name's rank of the row of index i.
struct NameRank {
    uint32_t flip;
    uint32_t operator()(const PlayerRow*, uint32_t i) const { return nameRanks[i] ^ flip; }
};

// One stable counting pass of the indices in `from` on the `width` bits from `shift` of the rank
// their rows have.
template <class RankOf>
void SortIndicesByBits(const PlayerRow* rows, const uint32_t* from, uint32_t* to, uint32_t count, uint32_t shift,
                       uint32_t width, RankOf rank)
{
    const uint32_t buckets = 1u << width, mask = buckets - 1;
    std::fill(digitStarts, digitStarts + buckets, 0u);
    for (uint32_t i = 0; i < count; ++i)
        ++digitStarts[(rank(rows, from[i]) >> shift) & mask];
    uint32_t position = 0;
    for (uint32_t digit = 0; digit < buckets; ++digit) {
        uint32_t size = digitStarts[digit];
        digitStarts[digit] = position;
        position += size;
    }
    for (uint32_t i = 0; i < count; ++i)
        to[digitStarts[(rank(rows, from[i]) >> shift) & mask]++] = from[i];
}

// Stable radix sort of a band's indices by a rank, least significant digit first, with passes
// only over the bits in which the band's ranks differ.
template <class RankOf>
void SortIndices(const PlayerRow* rows, uint32_t* indices, uint32_t* scratch, uint32_t count, uint32_t differing,
                 RankOf rank)
{
    while (differing != 0) {
        uint32_t shift = static_cast<uint32_t>(__builtin_ctz(differing));
        uint32_t width = std::min(maxDigitBits, 32 - static_cast<uint32_t>(__builtin_clz(differing)) - shift);
        differing &= ~(((1u << width) - 1) << shift);
        SortIndicesByBits(rows, indices, scratch, count, shift, width, rank);
        std::copy(scratch, scratch + count, indices);
    }
}

// The bits in which the ranks of a band's rows differ (a flip changes none of them).
template <class RankOf>
uint32_t DifferingBits(const PlayerRow* rows, const uint32_t* indices, uint32_t count, RankOf rank)
{
    uint32_t anySet = 0, allSet = ~0u;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t value = rank(rows, indices[i]);
        anySet |= value;
        allSet &= value;
    }
    return anySet ^ allSet;
}

bool IdsAscend(const PlayerRow* rows, const uint32_t* indices, uint32_t count)
{
    for (uint32_t i = 1; i < count; ++i)
        if (rows[indices[i - 1]].id > rows[indices[i]].id)
            return false;
    return true;
}

// By id, score, ping or a name's rank: ties by ascending id, so the band is put in id order first
// (rows come from the rebuild in ascending id order, so that pass is usually skipped), then
// ordered by the rank, which keeps the ids' order among equals. A server's scores usually differ
// in few enough bits for a single pass, and names' ranks always do.
// Whether a band's rows stand in the order of a rank, ties by ascending id.
template <class RankOf>
bool IsBandInOrder(const PlayerRow* rows, const uint32_t* indices, uint32_t count, RankOf rank)
{
    for (uint32_t i = 1; i < count; ++i) {
        const uint32_t before = rank(rows, indices[i - 1]), after = rank(rows, indices[i]);
        if (before > after || (before == after && rows[indices[i - 1]].id > rows[indices[i]].id))
            return false;
    }
    return true;
}

template <class RankOf>
void SortBandByRank(const PlayerRow* rows, uint32_t* indices, uint32_t* scratch, uint32_t count, RankOf rank)
{
    if (IsBandInOrder(rows, indices, count, rank))
        return;
    if (!IdsAscend(rows, indices, count))
        SortIndices(rows, indices, scratch, count, DifferingBits(rows, indices, count, Rank<IdField>{0}),
                    Rank<IdField>{0});
    SortIndices(rows, indices, scratch, count, DifferingBits(rows, indices, count, RankOf{0}), rank);
}

void SortBand(const PlayerRow* rows, uint32_t band, uint32_t begin, uint32_t end, const IndexOrder& less)
{
    uint32_t* indices = sourceOf + begin;
    uint32_t* scratch = sourceScratch + begin;
    const uint32_t count = end - begin;
    if (count < 2)
        return;
    const RowOrder& order = less.order;
    const uint32_t flip = order.descending ? ~0u : 0u;
    switch (order.column) {
    case Name:
        if (less.bandByRank[band])
            SortBandByRank(rows, indices, scratch, count, NameRank{flip});
        else if (!std::is_sorted(indices, indices + count, less))
            std::sort(indices, indices + count, less);
        break;
    case Score:
        SortBandByRank(rows, indices, scratch, count, Rank<ScoreField>{flip});
        break;
    case Ping:
        SortBandByRank(rows, indices, scratch, count, Rank<PingField>{flip});
        break;
    default:  // by id: no two rows of a band share one
        SortBandByRank(rows, indices, scratch, count, Rank<IdField>{flip});
        break;
    }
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
    return ListsBefore(a, b, CurrentOrder(), [&](uint32_t) {
        char foldedA[foldedNameSize], foldedB[foldedNameSize];
        FoldAnsiText(a.name, foldedA, foldedNameSize);
        FoldAnsiText(b.name, foldedB, foldedNameSize);
        return std::strcmp(foldedA, foldedB);
    });
}

void SortPlayerSnapshot()
{
    const int32_t rowCount = std::min(playerSnapshot.rowCount, SnapshotCapacity);
    if (rowCount < 2)
        return;
    const uint32_t count = static_cast<uint32_t>(rowCount);
    const PlayerRow* rows = playerSnapshot.rows;
    bool bandByRank[bandCount] = {};
    const IndexOrder less{rows, CurrentOrder(), bandByRank};
    if (less.order.column == Name)
        PrepareNameOrder(rows, count, less.order.friendsFirst, bandByRank);
    // The rebuild's own order (the local row, then ascending ids) is already the order by id.
    if (IsListedInOrder(count, less))
        return;
    uint32_t bandStarts[bandCount + 1];
    PlaceBands(rows, count, less.order.friendsFirst, bandStarts);
    for (uint32_t band = 0; band < bandCount; ++band)
        SortBand(rows, band, bandStarts[band], bandStarts[band + 1], less);
    MoveRowsToPlaces(playerSnapshot.rows, count);
}

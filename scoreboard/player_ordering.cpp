#include "scoreboard/player_ordering.h"

#include "core/settings.h"

#include <algorithm>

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
    int32_t count = std::min(playerSnapshot.rowCount, SnapshotCapacity);
    if (count < 2)
        return;
    std::sort(playerSnapshot.rows, playerSnapshot.rows + count, PlayerRowLess);
}

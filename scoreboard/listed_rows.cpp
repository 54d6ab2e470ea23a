#include "scoreboard/listed_rows.h"

#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"

int32_t ListedCount(const PlayerSnapshot& snapshot, const PlayerFilter& listed)
{
    return listed.active ? listed.count : snapshot.rowCount;
}

const PlayerRow& ListedRow(const PlayerSnapshot& snapshot, const PlayerFilter& listed, int32_t k)
{
    return snapshot.rows[listed.active ? listed.rows[k] : k];
}

int32_t FindListedRow(const PlayerSnapshot& snapshot, const PlayerFilter& listed, int32_t id)
{
    if (id < 0)
        return -1;
    const int32_t count = ListedCount(snapshot, listed);
    for (int32_t k = 0; k < count; ++k)
        if (ListedRow(snapshot, listed, k).id == id)
            return k;
    return -1;
}

void ReorderListedRows(const char* query, PlayerFilter& listed)
{
    MarkPlayerRows();
    SortPlayerSnapshot();
    if (listed.active)
        ApplyPlayerFilter(playerSnapshot, query, listed);
}

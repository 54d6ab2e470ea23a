/*
 * Maps a listed position to a row of the current tab, either directly or through the filter's
 * index array. The filter stores indices, not rows, so it holds only for the rows and order it was
 * applied to.
 */
#include "scoreboard/listed_rows.h"

#include "scoreboard/left_players.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"

PlayerRows TabRows(const ScoreboardPanelState& state)
{
    return state.tab == PanelTab::left ? LeftPlayerRows() : PlayerRows(playerSnapshot);
}

int32_t ListedCount(const PlayerRows& rows, const PlayerFilter& listed)
{
    return listed.active ? listed.count : rows.count;
}

const PlayerRow& ListedRow(const PlayerRows& rows, const PlayerFilter& listed, int32_t k)
{
    return rows.rows[ListedIndex(listed, k)];
}

int32_t ListedIndex(const PlayerFilter& listed, int32_t k) { return listed.active ? listed.rows[k] : k; }

int32_t ListedMatch(const PlayerFilter& listed, int32_t k) { return listed.active ? listed.matchAt[k] : -1; }

int32_t FindListedRow(const PlayerRows& rows, const PlayerFilter& listed, int32_t id)
{
    // Rows without an id carry a negative one, so a search for a negative id could otherwise find
    // such a row.
    if (id < 0)
        return -1;
    const int32_t count = ListedCount(rows, listed);
    for (int32_t k = 0; k < count; ++k)
        if (ListedRow(rows, listed, k).id == id)
            return k;
    return -1;
}

void ReorderListedRows(ScoreboardPanelState& state)
{
    MarkPlayerRows();
    SortPlayerSnapshot();
    MarkLeftPlayers();
    // Comes last because sorting moves rows and would leave the filter's stored indices pointing
    // at other players.
    RefilterListedRows(state);
}

void RefilterListedRows(ScoreboardPanelState& state)
{
    if (state.listed.active)
        ApplyPlayerFilter(TabRows(state), state.find.query, state.listed);
}

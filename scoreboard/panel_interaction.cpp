#include "scoreboard/panel_interaction.h"

#include "client/client_requests.h"
#include "render/single_precision.h"
#include "ui/hit_test.h"

RowClickResult HandleRowClick(const MouseSample& mouse, const PlayerRow& row, float tableX, float innerWidth,
                              float rowTop, float rowHeight, uint32_t now, uint32_t doubleClickTime,
                              ScoreboardPanelState& state)
{
    if (!mouse.press || row.id < 0)
        return RowClickResult::None;
    // The row inside the table's one-pixel border, the scroll bar's strip included.
    if (!IsInsideEdges(mouse.x, mouse.y, RoundToSingle(tableX + 1.0f), rowTop, RoundToSingle(tableX + innerWidth - 1.0f),
                       RoundToSingle(rowTop + rowHeight)))
        return RowClickResult::None;

    if (state.lastClickedId == row.id && now - state.lastClickTick < doubleClickTime) {
        SendClickPlayer(loadedClient, row.id);
        CloseClientScoreboard(loadedClient);
        state.lastClickedId = noPlayerId;
        return RowClickResult::DoubleClicked;
    }
    state.selectedId = state.lastClickedId = row.id;
    state.lastClickTick = now;
    return RowClickResult::Selected;
}

/*
 * Turns a left press on a drawn row into a selection or a double click. ScoreboardPanelState
 * carries the last clicked id and its tick from one press to the next, and a double click clears
 * that id, so a third quick press starts a new pair.
 */
#include "scoreboard/panel_interaction.h"

#include "client/client_requests.h"
#include "render/single_precision.h"
#include "ui/hit_test.h"

void SendClickAndCloseList(ScoreboardPanelState& state, int32_t id)
{
    SendClickPlayer(loadedClient, id);
    CloseClientScoreboard(loadedClient);
    state.lastClickedId = noPlayerId;
}

bool IsOnRow(float x, float y, float tableX, float innerWidth, float rowTop, float rowHeight)
{
    // The row inside the table's one-pixel border, the scroll bar's strip included.
    return IsInsideEdges(x, y, RoundToSingle(tableX + 1.0f), rowTop, RoundToSingle(tableX + innerWidth - 1.0f),
                         RoundToSingle(rowTop + rowHeight));
}

RowClickResult HandleRowClick(const MouseSample& mouse, const PlayerRow& row, float tableX, float innerWidth,
                              float rowTop, float rowHeight, uint32_t now, uint32_t doubleClickTime,
                              ScoreboardPanelState& state)
{
    // Rows with a negative id take no clicks.
    if (!mouse.press || row.id < 0)
        return RowClickResult::None;
    if (!IsOnRow(mouse.x, mouse.y, tableX, innerWidth, rowTop, rowHeight))
        return RowClickResult::None;

    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
    // press exactly doubleClickTime later is a new single click.
    if (state.lastClickedId == row.id && now - state.lastClickTick < doubleClickTime) {
        SendClickAndCloseList(state, row.id);
        return RowClickResult::DoubleClicked;
    }
    state.selectedId = state.lastClickedId = row.id;
    state.lastClickTick = now;
    return RowClickResult::Selected;
}

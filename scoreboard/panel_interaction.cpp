/*
 * Finds how the mouse meets a table row and turns a press on it into an opened menu, a selection
 * or a click request.
 */
#include "scoreboard/panel_interaction.h"

#include "render/single_precision.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_menu.h"

WidgetBehavior ComputeRowBehavior(const FrameInput& input, float tableX, float innerWidth, float rowTop,
                                  float rowHeight)
{
    // The row inside the table's one-pixel border, the scroll bar's strip included.
    return ComputeWidgetBehaviorOnEdges(RoundToSingle(tableX + 1.0f), rowTop, RoundToSingle(tableX + innerWidth - 1.0f),
                                        RoundToSingle(rowTop + rowHeight), input);
}

RowPressResult ApplyRowPress(const WidgetBehavior& behavior, const PlayerRow& row, const MenuAnchor& anchor,
                             uint32_t now, uint32_t doubleClickTime, ScoreboardPanelState& state)
{
    if (row.id < 0)
        return RowPressResult::None;
    // Handled before the tab is checked, so the menu opens on both tabs, while selecting and
    // double clicking work on "Online" only.
    if (behavior.rightPressed) {
        OpenPlayerMenu(state, row, anchor);
        return RowPressResult::MenuOpened;
    }
    if (!behavior.pressed || state.tab != PanelTab::online)
        return RowPressResult::None;
    // With a limit of 500, presses on the same row at 1000 and 1400 make a double click.
    // SendPlayerClick then clears lastClickedId, so a third quick press selects instead of sending
    // again.
    if (state.lastClickedId == row.id && now - state.lastClickTick < doubleClickTime) {
        SendPlayerClick(state, row.id);
        return RowPressResult::DoubleClicked;
    }
    state.selectedId = state.lastClickedId = row.id;
    state.lastClickTick = now;
    return RowPressResult::Selected;
}

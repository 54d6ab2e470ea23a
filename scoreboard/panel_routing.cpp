#include "scoreboard/panel_routing.h"

#include "core/settings.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_columns.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_menu.h"
#include "ui/strings/ui_text.h"
#include "ui/toast.h"
#include "ui/widgets.h"

#include <windows.h>

namespace {

constexpr int32_t rowsPerNotch = 3;

// Rolling away from the player (positive notches) moves toward the top; the bottom limit is
// applied with the layout.
void ScrollByWheel(ScoreboardPanelState& state, int32_t notches)
{
    state.scrollTop -= rowsPerNotch * notches;
    if (state.scrollTop < 0)
        state.scrollTop = 0;
}

PanelLayout LayOutPanel(const ScoreboardPanelState& state, float viewportWidth, float viewportHeight)
{
    PanelLayout layout = ComputePanelLayout(viewportWidth, viewportHeight, settings.scale,
                                            ListedCount(TabRows(state), state.listed), settings.maxRows);
    if (state.tab == PanelTab::left)
        WidenLastColumn(layout, leftColumnExtra);
    return layout;
}

// The open menu has the keys; else find mode. True when they sent a click request.
bool RouteKeys(ScoreboardPanelState& state, const FrameInput& input, uint32_t now)
{
    if (state.menu.open)
        return ApplyMenuKeys(state, input, now) == MenuOutcome::sentClick;
    if (!state.find.on)
        return false;
    return ApplyFindKeys(state, input, CountVisibleRows(ListedCount(TabRows(state), state.listed), settings.maxRows));
}

// A press on the find field starts find mode (its cross drops the query); in find mode a press
// outside the panel ends it, the query kept. True when the press was the field's.
bool RouteFieldPress(ScoreboardPanelState& state, const PanelFrame& frame, const FrameInput& input)
{
    const FieldPress press = FindFieldPress(frame.header, state, input);
    if (press != FieldPress::none) {
        if (press == FieldPress::cross)
            SetFindQuery(state, "");
        StartFindMode(state);
        return true;
    }
    const PanelLayout& l = frame.layout;
    if (state.find.on && input.left.pressed && !ComputeWidgetBehavior(l.x, l.y, l.width, l.height, input).hovered) {
        EndFindMode(state, true);
        return true;
    }
    return false;
}

bool RouteTabPress(ScoreboardPanelState& state, const PanelFrame& frame, const FrameInput& input)
{
    PanelTab pressed = PanelTab::online;
    if (!FindPressedTab(frame.tabs, input, pressed))
        return false;
    SwitchPanelTab(state, pressed);
    return true;
}

// A press on a column label sorts by that column (the same one again: the other way round), at
// once and in the file; the picked player stays picked. The "Left" tab's labels sort nothing.
bool RouteLabelPress(ScoreboardPanelState& state, const PanelLayout& l, const FrameInput& input, uint32_t now)
{
    SortOrder pressed = Id;
    if (state.tab != PanelTab::online || !FindPressedColumn(l, input, pressed))
        return false;
    ChooseSortColumn(settings, pressed);
    if (!SaveSettings())
        ShowToast(UiText(TextId::toastNotSaved), now);
    ReorderListedRows(state);
    return true;
}

// The lowest visible row under the press takes it (a press on the line between two rows is the
// lower one's). True when a double click closed the client's list.
bool RouteRowPress(ScoreboardPanelState& state, const PanelLayout& l, const FrameInput& input, uint32_t now)
{
    const PlayerRows rows = TabRows(state);
    const int32_t listed = ListedCount(rows, state.listed);
    for (int32_t i = l.visibleRows - 1; i >= 0; --i) {
        const int32_t k = state.scrollTop + i;
        if (k >= listed)
            continue;
        const float rowTop = l.tableY + l.rowHeight + i * l.rowHeight;
        const WidgetBehavior row = ComputeRowBehavior(input, l.tableX, l.innerWidth, rowTop, l.rowHeight);
        if (!row.pressed && !row.rightPressed)
            continue;
        const MenuAnchor anchor{input.mouseX, input.mouseY, rowTop, rowTop + l.rowHeight};
        return ApplyRowPress(row, ListedRow(rows, state.listed, k), anchor, now, GetDoubleClickTime(), state) ==
               RowPressResult::DoubleClicked;
    }
    return false;
}

// True when the press closed the client's list.
bool RoutePress(ScoreboardPanelState& state, const PanelFrame& frame, float viewportWidth, float viewportHeight,
                const FrameInput& input, uint32_t now)
{
    if (state.menu.open) {
        const MenuLayout menu = LayOutPlayerMenu(state.menu, frame.layout.scale, viewportWidth, viewportHeight);
        const MenuOutcome outcome = RouteMenuPress(state, menu, input, now);
        if (outcome != MenuOutcome::none)
            return outcome == MenuOutcome::sentClick;
    }
    if (!input.left.pressed && !input.right.pressed)
        return false;
    if (RouteFieldPress(state, frame, input) || RouteTabPress(state, frame, input) ||
        RouteLabelPress(state, frame.layout, input, now))
        return false;
    return RouteRowPress(state, frame.layout, input, now);
}

}  // namespace

PanelFrame RoutePanelInput(ScoreboardPanelState& state, float viewportWidth, float viewportHeight,
                           const FrameInput& input, uint32_t now)
{
    PanelFrame frame = {};
    ScrollByWheel(state, input.wheelNotches);
    if (RouteKeys(state, input, now)) {
        frame.listClosed = true;
        return frame;
    }
    frame.layout = LayOutPanel(state, viewportWidth, viewportHeight);
    const PanelLayout& l = frame.layout;
    state.scrollTop = ClampScrollTop(state.scrollTop, l.maxScroll);
    state.rect = {l.x, l.y, l.width, l.height};
    frame.header = LayOutPanelHeader(l, state);
    frame.tabs = LayOutPanelTabs(l, frame.header);
    frame.listClosed = RoutePress(state, frame, viewportWidth, viewportHeight, input, now);
    return frame;
}

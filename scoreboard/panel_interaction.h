// Presses on the panel's rows: a left press picks a player, a second one on the same player within
// the system double-click time asks the server for the click-player action and closes the client's
// list; a right press opens the player menu for the row's player.
#pragma once

#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "ui/frame_input.h"
#include "ui/widgets.h"

#include <cstdint>

// What the mouse does to one drawn row (top rowTop): its box is
// [tableX + 1, tableX + innerWidth - 1] x [rowTop, rowTop + rowHeight], edges included, the scroll
// bar's strip with it.
WidgetBehavior ComputeRowBehavior(const FrameInput& input, float tableX, float innerWidth, float rowTop,
                                  float rowHeight);

enum class RowPressResult { None, Selected, DoubleClicked, MenuOpened };

// A press the row took (its behavior from ComputeRowBehavior); a right press opens the menu at
// `anchor` (the cursor and the row). A row without an id (the local row of some builds) takes none;
// a row of the "Left" tab only the right press (nobody to pick or click: that player is gone).
RowPressResult ApplyRowPress(const WidgetBehavior& behavior, const PlayerRow& row, const MenuAnchor& anchor,
                             uint32_t now, uint32_t doubleClickTime, ScoreboardPanelState& state);

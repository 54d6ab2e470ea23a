// Clicks on the panel's rows: a click selects a player, a second click on the same player within
// the system double-click time asks the server for the click-player action and closes the
// client's list.
#pragma once

#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"

#include <cstdint>

struct MouseSample {
    float x, y;   // client pixels of the game window
    bool press;        // the left button went down since the last frame
    bool rightPress;   // the right button did
};

// Whether (x, y) is on one drawn row (top rowTop): inside
// [tableX + 1, tableX + innerWidth - 1] x [rowTop, rowTop + rowHeight], edges included.
bool IsOnRow(float x, float y, float tableX, float innerWidth, float rowTop, float rowHeight);

// Asks the server for the click-player action on player id and closes the client's list, as a
// double click on the row does; the click in progress is forgotten.
void SendClickAndCloseList(ScoreboardPanelState& state, int32_t id);

enum class RowClickResult { None, Selected, DoubleClicked };

// The click step of one drawn row (top rowTop): a left press on it (IsOnRow).
RowClickResult HandleRowClick(const MouseSample& mouse, const PlayerRow& row, float tableX, float innerWidth,
                              float rowTop, float rowHeight, uint32_t now, uint32_t doubleClickTime,
                              ScoreboardPanelState& state);

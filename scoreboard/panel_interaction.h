// Clicks on the panel's rows: a click selects a player, a second click on the same player within
// the system double-click time asks the server for the click-player action and closes the
// client's list. The mouse is polled once per panel frame.
#pragma once

#include "scoreboard/player_snapshot.h"

#include <cstdint>

extern int32_t lastClickedId;   // id of the last single click; -999 none
extern uint32_t lastClickTick;  // GetTickCount of that click
extern bool wasLeftDown;        // left button at the previous sampling

constexpr int32_t ClickPlayerRequestId = 23;

struct MouseSample {
    float x, y;   // client pixels of the game window (screen pixels without one)
    bool press;   // the left button went down since the previous sampling
};

// Reads the cursor and the left button; updates wasLeftDown.
MouseSample SampleMouse();

enum class RowClickResult { None, Selected, DoubleClicked };

// The click step of one drawn row (top rowTop): a press inside
// [tableX + 1, tableX + innerWidth - 1] x [rowTop, rowTop + rowHeight], edges included.
RowClickResult HandleRowClick(const MouseSample& mouse, const PlayerRow& row, float tableX, float innerWidth,
                              float rowTop, float rowHeight, uint32_t now, uint32_t doubleClickTime);

// Hands remote call 23 (16-bit id, 8-bit zero) to the client's network interface. False when it
// could not be built or sent.
bool SendClickPlayer(int32_t id);
// Closes the client's own list (and so, from the next frame, the panel).
void CloseClientScoreboard();

// The panel's state between frames: where it was drawn, how far the list is scrolled, which player
// is picked, and what the player is looking for. Owned by the panel (scoreboard_panel.cpp); the
// interaction code is handed it, the composition room reads where the panel is (to keep its clicks
// from the game) and whether find mode holds it (to keep the keys from the game).
#pragma once

#include "scoreboard/player_filter.h"

#include <cstdint>

constexpr int32_t noPlayerId = -999;

// Finding a player: while `on`, what the player types goes into the query and the panel stays
// shown whatever the client's list does.
struct PanelFind {
    bool on = false;
    bool frozeControls = false;       // find mode froze the player's controls and gives them back
    char query[maxQueryLength + 1] = {};
    int32_t length = 0;
};

struct PanelRectangle {
    float left, top, width, height;  // client pixels, updated by every panel draw
};

struct ScoreboardPanelState {
    PanelRectangle rect = {0, 0, 0, 0};
    int32_t scrollTop = 0;              // index of the first visible (listed) row
    int32_t selectedId = noPlayerId;    // highlighted player id; noPlayerId: none (the local row is)
    int32_t lastClickedId = noPlayerId; // id of the last single click; noPlayerId: none
    uint32_t lastClickTick = 0;         // GetTickCount of that click
    PanelFind find;
    PlayerFilter listed = {};           // the rows the query lets through (every row without one)
};

extern ScoreboardPanelState panelState;

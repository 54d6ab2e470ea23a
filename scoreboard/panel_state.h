// The panel's state between frames: where it was drawn, how far the list is scrolled and which
// player is picked. Owned by the panel (scoreboard_panel.cpp); the interaction code is handed it,
// the composition room reads where the panel is to keep its clicks from the game.
#pragma once

#include <cstdint>

constexpr int32_t noPlayerId = -999;

struct PanelRectangle {
    float left, top, width, height;  // client pixels, updated by every panel draw
};

struct ScoreboardPanelState {
    PanelRectangle rect;
    int32_t scrollTop;      // index of the first visible row
    int32_t selectedId;     // highlighted player id; noPlayerId: none (the local row is highlighted)
    int32_t lastClickedId;  // id of the last single click; noPlayerId: none
    uint32_t lastClickTick; // GetTickCount of that click
};

extern ScoreboardPanelState panelState;

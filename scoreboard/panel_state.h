// The panel's state between frames: where it was drawn, how far the list is scrolled, which player
// is picked, what the player is looking for and the player menu. Owned by the panel
// (scoreboard_panel.cpp); the interaction code is handed it, the composition room reads where the
// panel and its menu are (to keep their clicks from the game).
#pragma once

#include "scoreboard/player_filter.h"

#include <cstdint>

constexpr int32_t noPlayerId = -999;

// The header's tabs: the players online, or the ones who left (left_players.h). Not saved: every
// opening of the list starts on "Online".
enum class PanelTab : uint8_t { online, left };

// Finding a player: while `on`, what the player types goes into the query and the panel stays
// shown whatever the client's list does (find mode holds the input, ui/input_capture.h).
struct PanelFind {
    bool on = false;
    char query[maxQueryBytes + 1] = {};  // as typed, in the ANSI code page
    int32_t length = 0;                  // bytes
    wchar_t wideQuery[maxQueryBytes + 1] = {};  // the same in UTF-16, as the field draws it
};

// The player menu: opened by a right click on a player's row, at the cursor, for that player (kept
// by id and name, so that a player who leaves, or another who takes the slot, closes it).
struct PanelMenu {
    bool open = false;
    bool ofLeftPlayer = false;         // opened on the "Left" tab: for a player who is gone
    int32_t playerId = noPlayerId;
    char name[32] = {};
    wchar_t wideName[32] = {};  // the name as its header draws it
    // Where it opened: at the cursor's x, below the row it was opened on (above it when there is no
    // room below), so that the row stays readable; kept on screen.
    float anchorX = 0, rowTop = 0, rowBottom = 0;
    float x = 0, y = 0, w = 0, h = 0;  // where it was drawn last (client pixels)
    int32_t picked = -1;               // the item the arrows or the mouse picked; -1: none
    float lastMouseX = 0, lastMouseY = 0;
};

// Where a menu opens: the cursor (x, y) and the row it was opened on.
struct MenuAnchor {
    float x, y, rowTop, rowBottom;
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
    PanelMenu menu;
    PanelTab tab = PanelTab::online;
    PlayerFilter listed = {};           // the rows of the tab the query lets through (all without one)
};

extern ScoreboardPanelState panelState;

// One frame of the player's input through the panel, routed once and in one order, before the
// panel is drawn: the wheel, the keys (the open menu's, else find mode's: they need no place on
// screen, and what they type decides the rows listed), the frame's one layout, then the press: the
// open menu, the find field, the tabs, the column labels, the rows. The first that takes the press ends the
// routing; the menu opens here, never while the rows are drawn.
#pragma once

#include "scoreboard/panel_header.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/panel_tabs.h"
#include "ui/frame_input.h"

#include <cstdint>

struct PanelFrame {
    PanelLayout layout;  // the frame's one layout
    PanelHeader header;
    PanelTabs tabs;
    bool listClosed;     // a click request closed the client's list: nothing more this frame
};

// Routes the frame's input at tick `now` for a viewport of this size; the layout is laid out
// after the keys and published (PanelRectangle) for the window filter. On the "Left" tab the last
// column is wider (leftColumnExtra base pixels), for "12 min ago".
constexpr float leftColumnExtra = 44.0f;
PanelFrame RoutePanelInput(ScoreboardPanelState& state, float viewportWidth, float viewportHeight,
                           const FrameInput& input, uint32_t now);

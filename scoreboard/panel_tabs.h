// The header's two tabs, "Online" and "Left (N)", side by side left of the find field: a press on
// one lists its rows, the players online or the ones who left (left_players.h). The active tab is
// lighter, with the accent under its name. The list opens on "Online" every time.
#pragma once

#include "scoreboard/panel_header.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_palette.h"
#include "scoreboard/panel_state.h"
#include "ui/frame_input.h"

#include <d3d9.h>

constexpr int panelTabCount = 2;

struct PanelTabs {
    HeaderBox boxes[panelTabCount];  // by PanelTab: "Online", then "Left (N)"
    wchar_t texts[panelTabCount][32];  // in the interface's language
};

// The tabs for this frame, 8·s left of the find field, each as wide as its text and 20·s more;
// the title is fitted to end 16·s before them.
PanelTabs LayOutPanelTabs(const PanelLayout& l, const PanelHeader& header);
// The tab the frame's left press hit; false when it hit none.
bool FindPressedTab(const PanelTabs& tabs, const FrameInput& input, PanelTab& pressed);
// Lists the tab's rows from the top, nobody picked and the menu closed; the query stays and
// filters the new tab's rows.
void SwitchPanelTab(ScoreboardPanelState& state, PanelTab tab);

void DrawPanelTabs(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PanelTabs& tabs,
                   PanelTab active, const FrameInput& input);

// The panel's header: the title (the server's name), the tabs (panel_tabs.h), the find field and
// the player-count pill at its right end, laid out from the right: the pill as wide as its text,
// the field 180·s wide (or as its placeholder needs) and 8·s left of it, the tabs left of that,
// the title fitted to what is left.
#pragma once

#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_palette.h"
#include "scoreboard/panel_state.h"
#include "ui/frame_input.h"
#include "ui/widgets.h"

#include <d3d9.h>

#include <cstdint>

struct HeaderBox {
    float x, y, w, h;
};

constexpr int pillTextSize = 48;

struct PanelHeader {
    wchar_t pillText[pillTextSize];  // "1000 online" ("12 left" on the "Left" tab), or "12 of 1000" while a query is set
    HeaderBox pill;
    HeaderBox field;
    HeaderBox fieldCross;  // clears the query; only while one is set
};

// How the frame's mouse meets one of the header's boxes (the field, its cross, a tab).
WidgetBehavior BehaviorOf(const HeaderBox& box, const FrameInput& input);

PanelHeader LayOutPanelHeader(const PanelLayout& l, const ScoreboardPanelState& state);

// Where the frame's left press hit the find field: its cross (only while a query is set), the
// rest of it, or neither.
enum class FieldPress { none, field, cross };
FieldPress FindFieldPress(const PanelHeader& header, const ScoreboardPanelState& state, const FrameInput& input);

// The title's room ends at titleRight (where the tabs begin); the frame's input, for the field's
// hover look.
void DrawPanelHeader(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PanelHeader& header,
                     float titleRight, const ScoreboardPanelState& state, const FrameInput& input, uint32_t now);

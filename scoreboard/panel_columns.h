// The table's column-header row: ID, NAME, SCORE and PING are buttons that sort the list by their
// column (a second press on the active one turns the direction round). The active label is drawn
// in the accent colour with a chevron after it, pointing up for ascending and down for descending.
// On the "Left" tab, newest first whatever the sort, they are plain labels and the last is LEFT.
#pragma once

#include "core/settings.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_palette.h"
#include "scoreboard/panel_state.h"
#include "ui/frame_input.h"

#include <d3d9.h>

constexpr int columnCount = 4;

struct ColumnLabel {
    SortOrder column;
    const wchar_t* text;
    float x, w;        // the column, as the rows' texts use it
    bool alignRight;   // ID, SCORE and PING are right-aligned, NAME left
};

// The four labels in the order they stand: ID, NAME, SCORE, PING (LEFT on the "Left" tab).
void LayOutColumnLabels(const PanelLayout& l, ColumnLabel (&out)[columnCount], PanelTab tab = PanelTab::online);

// The box a label answers to: its column across the header row's height.
struct LabelBox {
    float x, y, w, h;
};
LabelBox ColumnLabelBox(const PanelLayout& l, const ColumnLabel& label);

// The column whose label the frame's left press hit; false when it hit none.
bool FindPressedColumn(const PanelLayout& l, const FrameInput& input, SortOrder& pressed);

// Draws the header row's labels, on "Online" the one under the mouse on the hover fill.
void DrawColumnLabels(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const FrameInput& input,
                      PanelTab tab = PanelTab::online);

// Drawing one row of the mods rail (and the small shapes the header shares with the rows): its
// box in the colours of its kind and state, the icon, the name or the "More settings" title with
// the summary of the section, and the row's click.
#pragma once

#include "rail/rail_input.h"
#include "rail/rail_list.h"

#include <d3d9.h>
#include <d3dx9core.h>

#include <cstdint>

// Where the rail's rows go; sizes already scaled by s: row height 42·s and gap 9·s;
// visibleRows from CountRailRowsIn.
struct RailGeometry {
    float left, rowsTop, width, rowHeight, rowGap, scale;
    int visibleRows;
    bool collapsed;
};

// What every row of one frame shares.
struct RailRowsFrame {
    IDirect3DDevice9* device;
    ID3DXFont* labelFont;
    ID3DXFont* valueFont;
    const RailGeometry* geometry;
    float contentWidth;  // cw: the rail width less the scrollbar's room
    HMODULE own;
    RailSectionState section;
    RailOpenRequest request;
    uint32_t now;
};

// The k-th visible row, then its click. True when the click opened another member's window.
bool DrawRailRow(const SiblingMod& row, int k, const RailRowsFrame& frame, const FrameInput& input);

// A filled box with a border of max(s, 1) drawn inside it: top, bottom, left, right.
void DrawRailBox(IDirect3DDevice9* device, float x, float y, float w, float h, float s, uint32_t fill,
                 uint32_t border);
// A chevron of size a centred on (cx, cy), pointing up or down.
void DrawRailChevron(IDirect3DDevice9* device, float cx, float cy, float a, bool up, uint32_t color);

// Room for the summary fitted to its row (ui/text_fit.h): 94 characters kept plus "...".
constexpr int fittedSummarySize = railSummarySize + 4;

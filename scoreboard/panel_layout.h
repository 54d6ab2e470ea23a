// Where everything of the scoreboard panel goes, for one viewport and one snapshot size. Every
// size is a base value times the panel scale, so the panel keeps its proportions everywhere.
#pragma once

#include "ui/ui_scale.h"

#include <cstdint>

struct PanelLayout {
    float scale;                   // panelScale: viewport height / 1080 (0.65..3.5) x user scale
    float x, y, width, height;     // the panel, in viewport pixels
    int32_t visibleRows;           // table rows drawn (at least 3, at most maxRows)
    int32_t maxScroll;             // largest useful scrollTop
    bool scrolls;                  // more rows than maxRows: scroll bar, narrower NAME column
    float tableX, tableY;          // table box origin
    float innerWidth;              // table box width
    float rowHeight;
    float scrollReserve;           // taken from NAME while the list scrolls
    float idX, idWidth;
    float nameX, nameWidth;
    float scoreX, scoreWidth;
    float pingX, pingWidth;
};

PanelLayout ComputePanelLayout(float viewportWidth, float viewportHeight, float userScale, int32_t rowCount,
                               int32_t maxRows);
// The last column widened by `basePixels` (times the scale) at NAME's cost: the "Left" tab's
// "12 min ago" where the ping was.
void WidenLastColumn(PanelLayout& layout, float basePixels);
// The table rows drawn for rowCount rows: at least 3, at most maxRows.
int32_t CountVisibleRows(int32_t rowCount, int32_t maxRows);
// scrollTop brought into 0..maxScroll (the wheel may have pushed it past the end).
int32_t ClampScrollTop(int32_t scrollTop, int32_t maxScroll);

// Scroll thumb of the table: track top and length, thumb top and length.
struct ScrollThumb {
    float barX, trackY, trackLength, thumbY, thumbLength;
};
ScrollThumb ComputeScrollThumb(const PanelLayout& layout, int32_t rowCount, int32_t maxRows, int32_t scrollTop);

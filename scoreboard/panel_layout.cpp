/*
 * Turns a viewport size, a user scale and a row count into the pixel positions of the panel and
 * its scroll thumb. ComputePanelLayout works from the outside in: the panel, then its table, then
 * the columns. WidenLastColumn may afterwards shift the columns of that result, and
 * ComputeScrollThumb only reads it. Nothing is kept between calls.
 */
#include "scoreboard/panel_layout.h"

#include <algorithm>

namespace {

constexpr float maxPanelWidth = 720, headerHeight = 52, headerGap = 8, rowHeight = 30, footerHeight = 34;
constexpr float sideInset = 16, cellGap = 14, idWidth = 50, scoreWidth = 84, pingWidth = 74;
constexpr float scrollReserve = 14, scrollBarInset = 10, minThumbLength = 22;

}  // namespace

int32_t CountVisibleRows(int32_t rowCount, int32_t maxRows) { return std::min(std::max(rowCount, 3), maxRows); }

int32_t ClampScrollTop(int32_t scrollTop, int32_t maxScroll)
{
    // The lower bound is applied last, so 0 wins even over a negative maxScroll.
    return std::max(std::min(scrollTop, maxScroll), 0);
}

PanelLayout ComputePanelLayout(float viewportWidth, float viewportHeight, float userScale, int32_t rowCount,
                               int32_t maxRows)
{
    PanelLayout l{};
    const float s = ComputePanelScale(viewportHeight, userScale);
    l.scale = s;
    l.visibleRows = CountVisibleRows(rowCount, maxRows);
    l.maxScroll = std::max(rowCount - maxRows, 0);
    l.scrolls = rowCount > maxRows;

    l.width = std::min(viewportWidth - 32.0f, maxPanelWidth * s);
    l.height = (headerHeight + headerGap + rowHeight + rowHeight * l.visibleRows + footerHeight) * s;
    l.x = (viewportWidth - l.width) / 2.0f;
    l.y = 0.14f * viewportHeight;
    // A panel that would end within 16 pixels of the bottom is centred instead; one too tall for
    // that starts at 16.
    if (l.y + l.height > viewportHeight - 16.0f)
        l.y = std::max((viewportHeight - l.height) / 2.0f, 16.0f);

    l.tableX = l.x + sideInset * s;
    l.tableY = l.y + (headerHeight + headerGap) * s;
    l.innerWidth = l.width - 2.0f * sideInset * s;
    l.rowHeight = rowHeight * s;

    const float gap = cellGap * s;
    l.scrollReserve = l.scrolls ? scrollReserve * s : 0.0f;
    l.idX = l.tableX + gap;
    l.idWidth = idWidth * s;
    l.nameX = l.idX + l.idWidth + gap;
    // NAME takes what the fixed columns and five gaps leave: at scale 1 with innerWidth 688 that
    // is 688 - 278 = 410, or 396 while the list scrolls.
    l.nameWidth = l.innerWidth - (2.0f * gap + l.idWidth + scoreWidth * s + pingWidth * s + 3.0f * gap) - l.scrollReserve;
    l.scoreX = l.nameX + l.nameWidth + gap;
    l.scoreWidth = scoreWidth * s;
    l.pingX = l.scoreX + l.scoreWidth + gap;
    l.pingWidth = pingWidth * s;
    return l;
}

void WidenLastColumn(PanelLayout& l, float basePixels)
{
    // The ping column moves left by what it gains, so its right edge stays put; a second call on
    // the same layout widens it again.
    const float extra = basePixels * l.scale;
    l.nameWidth -= extra;
    l.scoreX -= extra;
    l.pingX -= extra;
    l.pingWidth += extra;
}

ScrollThumb ComputeScrollThumb(const PanelLayout& l, int32_t rowCount, int32_t maxRows, int32_t scrollTop)
{
    const float s = l.scale;
    ScrollThumb t{};
    t.trackLength = rowHeight * s * l.visibleRows - 10.0f * s;
    // At scale 1, 10 of 25 rows on a 290 pixel track give a 116 pixel thumb, which leaves 174
    // pixels of travel for scrollTop 0 to 15.
    t.thumbLength = std::max(static_cast<float>(maxRows) / static_cast<float>(rowCount) * t.trackLength,
                             minThumbLength * s);
    t.barX = l.tableX + l.innerWidth - scrollBarInset * s;
    t.trackY = l.tableY + l.rowHeight + 5.0f * s;
    const float f = l.maxScroll > 0 ? static_cast<float>(scrollTop) / static_cast<float>(l.maxScroll) : 0.0f;
    t.thumbY = t.trackY + (t.trackLength - t.thumbLength) * f;
    return t;
}

/*
 * Draws the mods rail and its header and feeds the mouse input to them. DrawModsRail settles the
 * section and scroll state first, builds the list of rows from it, lays the list out, applies
 * scroll input, and only then draws the rows, so they already stand where this frame's input put
 * them. The open flag and the first visible row are kept in the shared variables behind
 * rail_state, while railInteraction holds what must last from one frame to the next within this
 * module. DrawRailHeader is independent of the rows and handles the collapse box alone.
 */
#include "rail/rail_panel.h"

#include "rail/rail_rows.h"
#include "rail/rail_state.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "ui/palette.h"
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

// Kept between frames: it remembers a scrollbar drag in progress and whether the section has
// already been opened automatically. The rows pass it to their hover test too.
RailInteraction railInteraction;

namespace {

constexpr uint32_t trackColor = palette::railTrack;
constexpr uint32_t thumbColor = palette::railThumb;

// Everything the rows and the scrollbar need to know about this frame's list.
struct RailFrame {
    RailScrollLayout layout;
    // visibleRows is the geometry's value raised to at least 1, so code after LayOutRail should
    // use this one.
    int total, visibleRows;
    int scroll;  // first row; the scroll input may move it
    bool scrolls;
};

// The first frame that lists our own row under "More settings" opens the section and, when our
// row would be below the visible ones, scrolls so that it is the last one shown.
void AutoOpenOwnSection(const RailLists& lists, HMODULE own, int visibleRows)
{
    // While our row is not listed under the section the flag stays unset, so a member that
    // discovery finds only some frames later still gets its automatic opening.
    const int ownIndex = FindOwnMoreRow(lists, own);
    if (ownIndex < 0 || railInteraction.autoMoreDone)
        return;
    // Set once and not cleared here, so a player who closes the section afterwards does not see it
    // spring open again.
    railInteraction.autoMoreDone = true;
    WriteRailMore(true);
    // Place in the working list: the main rows, the toggle, then our index. With 5 main rows and
    // index 2 that is 8; if 6 rows are visible, the scroll becomes 3 and rows 3 to 8 are shown,
    // ours last.
    const int position = lists.mainCount + 1 + ownIndex;
    if (position >= visibleRows)
        WriteRailScroll(position - visibleRows + 1 > 0 ? position - visibleRows + 1 : 0);
}

RailFrame LayOutRail(const RailGeometry& g, int total)
{
    // The zeroed frame matters when all rows fit: scroll and maxScroll then stay 0 and the shared
    // scroll value is not read at all.
    RailFrame frame = {};
    const float s = g.scale;
    frame.total = total;
    // At least one row, or the gap count below would turn negative and the track height with it.
    frame.visibleRows = g.visibleRows > 1 ? g.visibleRows : 1;
    const int vis = frame.visibleRows;
    frame.scrolls = total > vis;
    RailScrollLayout& layout = frame.layout;
    layout = RailScrollLayout{g.left, g.rowsTop, g.width, g.width, 0, 0, 1, s, 0};
    // One gap fewer than rows: 6 rows of 42 with gaps of 9 make 252 + 45 = 297.
    layout.trackHeight = RoundToSingle(static_cast<float>(vis) * g.rowHeight
                                       + static_cast<float>(vis - 1) * g.rowGap);
    if (!frame.scrolls)
        return frame;
    layout.maxScroll = total - vis;
    // Gives up 6·s for the bar and 4·s for the space before it. DrawScrollbar uses the same two
    // numbers, so they must change together.
    layout.contentWidth = RoundToSingle(g.width - 6.0f * s - 4.0f * s);
    // The thumb takes the visible share of the track: 6 of 9 rows on a track of 297 give 198. The
    // floor of 24·s keeps it large enough to grab in a long list.
    const float thumb = RoundToSingle(static_cast<float>(vis) / static_cast<float>(total) * layout.trackHeight);
    layout.thumbHeight = thumb > 24.0f * s ? thumb : RoundToSingle(24.0f * s);
    // The distance the thumb can travel, 99 in that example, kept at 1 or more even if the thumb
    // fills the track.
    const float range = RoundToSingle(layout.trackHeight - layout.thumbHeight);
    layout.range = range > 1.0f ? range : 1.0f;
    // The read clamps to this list's maxScroll, so a value stored while the list was longer still
    // shows a full page of rows.
    frame.scroll = ReadRailScroll(layout.maxScroll);
    return frame;
}

// The thumb shows where the frame began; the rows already follow this frame's input.
void DrawScrollbar(IDirect3DDevice9* device, const RailScrollLayout& layout, int thumbScroll, bool lit)
{
    const float s = layout.s;
    const float barX = RoundToSingle(layout.left + layout.contentWidth + 4.0f * s);
    // Scroll 1 of 3 with a range of 99 puts the thumb 33 below the top; at maxScroll its lower end
    // meets the end of the track. maxScroll is at least 1 here, since the bar is drawn only when
    // the list scrolls.
    const float thumbY = RoundToSingle(layout.rowsTop + static_cast<float>(thumbScroll)
                                                            / static_cast<float>(layout.maxScroll) * layout.range);
    FillRect(device, trackColor, barX, layout.rowsTop, 6.0f * s, layout.trackHeight);
    FillRect(device, lit ? palette::accent : thumbColor, barX, thumbY, 6.0f * s, layout.thumbHeight);
}

// A down chevron under the track: more rows below the last one shown.
void DrawMoreBelow(IDirect3DDevice9* device, const RailScrollLayout& layout)
{
    const float cx = RoundToSingle(layout.left + layout.contentWidth * 0.5f);
    const float cy = RoundToSingle(layout.rowsTop + layout.trackHeight + 5.0f * layout.s);
    DrawRailChevron(device, cx, cy, 3.0f * layout.s, false, palette::accent);
}

// Expanded: "MODS" and a box with two left chevrons at the right end; collapsed: the whole header
// is the box, with two right chevrons.
void DrawRailHeaderBox(IDirect3DDevice9* device, float x, float y, float w, bool collapsed, bool hovered, float s)
{
    const uint32_t ink = hovered ? palette::brightText : palette::dimText;
    // The expanded box is 26·s wide at the right end, and the title stops at 28·s from that end,
    // leaving 2·s between them.
    const float boxX = collapsed ? x : RoundToSingle(x + w - 26.0f * s);
    const float boxW = collapsed ? w : 26.0f * s;
    const float boxH = 18.0f * s;
    DrawRailBox(device, boxX, y, boxW, boxH, s, hovered ? palette::hoverFill : palette::boxFill,
                hovered ? palette::accent : palette::border);
    if (!collapsed)
        DrawFittedTextBetween(uiFonts.value, UiText(TextId::railMods), x + 2.0f * s, y, x + w - 28.0f * s, y + boxH,
                              clippedTextFormat, ink);
    const float a = 3.2f * s;
    const float cx = RoundToSingle(boxX + boxW * 0.5f);
    const float cy = RoundToSingle(y + boxH * 0.5f);
    if (collapsed) {
        // The first x is the tip and the second the arms, each chevron 1.2·a wide. The expanded
        // pair below is the mirror image of this one about cx.
        DrawSideChevron(device, cx - 0.3f * a, cx - 1.5f * a, cy, a, ink);
        DrawSideChevron(device, cx + 2.0f * a, cx + 0.8f * a, cy, a, ink);
    } else {
        DrawSideChevron(device, cx - 2.0f * a, cx - 0.8f * a, cy, a, ink);
        DrawSideChevron(device, cx + 0.3f * a, cx + 1.5f * a, cy, a, ink);
    }
}

bool DrawRows(const RailWorkingList& list, RailFrame& frame, const RailRowsFrame& rows, const FrameInput& input)
{
    // i walks the working list while k counts places on screen from 0, so the row at the scroll
    // position is drawn at the top.
    const int end = frame.scroll + frame.visibleRows < frame.total ? frame.scroll + frame.visibleRows : frame.total;
    for (int i = frame.scroll, k = 0; i < end; ++i, ++k)
        if (DrawRailRow(list.rows[i], k, rows, input))
            return true;
    return false;
}

}  // namespace

bool DrawModsRail(const RailLists& lists, IDirect3DDevice9* device, ID3DXFont* labelFont, ID3DXFont* valueFont,
                  const RailGeometry& geometry, const FrameInput& input, uint32_t now, const RailOpenRequest& request,
                  HMODULE own)
{
    // Must come before ReadRailMore and LayOutRail: it writes the open flag and the scroll
    // position that they read, so the change shows in this same frame.
    AutoOpenOwnSection(lists, own, geometry.visibleRows);
    const bool moreOpen = ReadRailMore();
    // The toggle row holds a pointer to this buffer, which therefore has to stay in scope until
    // DrawRows has finished.
    char summary[railSummarySize];
    BuildRailSummary(lists, summary);
    RailWorkingList list;
    BuildRailWorkingList(lists, moreOpen, summary, list);

    RailFrame frame = LayOutRail(geometry, list.count);
    if (frame.scrolls) {
        const int thumbScroll = frame.scroll;
        // May change frame.scroll, which is why the thumb's position was saved first. A drag keeps
        // the bar lit even when the mouse has left it.
        const bool overBar = ApplyRailScrollInput(frame.layout, input, railInteraction, frame.scroll);
        DrawScrollbar(device, frame.layout, thumbScroll, overBar || railInteraction.scrollDragging);
    } else {
        ResetRailScrollInput(railInteraction);
    }

    // Carries the open flag as read at the start, so all rows of this frame agree on it even if a
    // click changes the shared one.
    const RailSectionState section = {moreOpen, list.count, lists.moreCount, frame.visibleRows};
    const RailRowsFrame rows = {device, labelFont, valueFont, &geometry, frame.layout.contentWidth,
                                own, section, request, now};
    if (DrawRows(list, frame, rows, input))
        return true;
    // Uses the scroll position after input, so the hint disappears in the very frame that reaches
    // the last row.
    if (frame.scrolls && frame.scroll < frame.layout.maxScroll && !geometry.collapsed)
        DrawMoreBelow(device, frame.layout);
    return false;
}

void DrawRailHeader(IDirect3DDevice9* device, float x, float y, float railWidth, bool collapsed,
                    const FrameInput& input, float s)
{
    // A little above the header too, edges included.
    const WidgetBehavior header = ComputeWidgetBehaviorOnEdges(x, RoundToSingle(y - 2.0f * s),
                                                               RoundToSingle(x + railWidth),
                                                               RoundToSingle(y + 20.0f * s), input);
    // Drawn in the state passed in, before the press is applied; a flip of the collapse state
    // shows the next time the caller passes it.
    DrawRailHeaderBox(device, x, y, railWidth, collapsed, header.hovered, s);
    ApplyRailHeaderClick(header.pressed, collapsed);
}

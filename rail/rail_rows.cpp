/*
 * Draws a single row of the rail and reports its click. DrawRailRow works out the row's box, kind
 * and mouse state once, in a RowPlace, and the colour and content helpers read only from that and
 * from the frame's shared data. The box comes first, then the accent bar of our own row, then
 * either the collapsed content, an icon or chevron alone, or the expanded content with text. The
 * click is handled last, after the row has been drawn. DrawRailBox and DrawRailChevron are also
 * used by the panel.
 */
#include "rail/rail_rows.h"

#include "core/ansi_chars.h"
#include "core/wide_chars.h"
#include "family/family_discovery.h"
#include "rail/mod_icons.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "ui/palette.h"
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"
#include "ui/widgets.h"

namespace {

using palette::lowFpsHoverText;
using palette::openMoreBorder;
using palette::summaryText;
constexpr uint32_t moreFill = palette::moreRowFill, moreHoverFill = palette::moreRowHoverFill;
constexpr uint32_t ownFill = palette::selectedFill, ownHoverFill = palette::ownRowHoverFill;
constexpr uint32_t pressedFill = palette::pressedRowFill;
constexpr uint32_t activeBorder = palette::hoverBorder;  // hovered or pressed
constexpr uint32_t ownBorder = palette::ownRowBorder;
constexpr uint32_t moreTitleText = palette::labelText;
constexpr uint32_t lowFpsRed = palette::danger;

// One row's box and what the mouse does to it.
struct RowPlace {
    // Edges are in screen units with the scale already applied; s is kept for the insets inside
    // the box.
    float left, top, right, height, s;
    RailRowKind kind;
    bool hovered, pressed;
};

uint32_t RowFill(const RowPlace& row)
{
    // Pressed goes before the kind. Our own row never gets this fill, because DrawRailRow does not
    // mark it as pressed.
    if (row.pressed)
        return pressedFill;
    switch (row.kind) {
    case RailRowKind::moreToggle: return row.hovered ? moreHoverFill : moreFill;
    case RailRowKind::own: return row.hovered ? ownHoverFill : ownFill;
    // The low-FPS row shares the plain fill; only its icon and label set it apart.
    default: return row.hovered ? palette::hoverFill : palette::boxFill;
    }
}

uint32_t RowBorder(const RowPlace& row, bool moreOpen)
{
    // The order is the priority: the mouse state hides the border of our own row and that of an
    // open section.
    if (row.hovered || row.pressed)
        return activeBorder;
    if (row.kind == RailRowKind::own)
        return ownBorder;
    if (row.kind == RailRowKind::moreToggle && moreOpen)
        return openMoreBorder;
    return palette::border;
}

uint32_t IconColor(const RowPlace& row)
{
    // The icon stays red under the mouse, while the label of the same row changes to its hover
    // colour.
    if (row.kind == RailRowKind::lowFps)
        return lowFpsRed;
    if (row.kind == RailRowKind::own)
        return palette::accent;
    return row.hovered ? palette::brightText : palette::dimText;
}

uint32_t LabelColor(const RowPlace& row)
{
    if (row.kind == RailRowKind::lowFps)
        return row.hovered ? lowFpsHoverText : lowFpsRed;
    // The condition groups as (hovered or own), so our own label is bright whether or not the
    // mouse is on it.
    return row.hovered || row.kind == RailRowKind::own ? palette::brightText : palette::dimText;
}

// A member's own icon when its record has one (and it drew without a fault), else the family's.
void DrawRowIcon(IDirect3DDevice9* device, const SiblingMod& row, float cx, float cy, uint32_t color)
{
    if (row.discovered != nullptr && DrawDiscoveredModIcon(*row.discovered, device, cx, cy, color))
        return;
    // Reached for table rows, and for a discovered member whose own icon was not drawn; the latter
    // carries the common icon id set in DiscoveredRow.
    DrawModIcon(device, row.iconId, cx, cy, color);
}

void DrawCollapsedContent(const SiblingMod& row, const RowPlace& place, const RailRowsFrame& frame)
{
    const float cx = RoundToSingle(place.left + (place.right - place.left) * 0.5f);
    const float cy = RoundToSingle(place.top + place.height * 0.5f);
    // The toggle has icon id -1 and no label of its own, so it gets a chevron, pointing up while
    // the section is open.
    if (place.kind == RailRowKind::moreToggle) {
        const bool open = frame.section.moreOpen;
        DrawRailChevron(frame.device, cx, cy, 4.0f * place.s, open,
                        place.hovered || open ? palette::brightText : moreTitleText);
        return;
    }
    // Our own row has an accent bar along its left side, so its icon moves right by one scaled
    // unit.
    const float nudge = place.kind == RailRowKind::own ? place.s : 0.0f;
    DrawRowIcon(frame.device, row, RoundToSingle(cx + nudge), cy, IconColor(place));
}

// Fitted by its own rule to the box it is drawn in, so that the label's rule finds it fitting.
void DrawSummary(const char* summary, const RowPlace& place, const RailRowsFrame& frame)
{
    if (frame.valueFont == nullptr || summary == nullptr || summary[0] == '\0')
        return;
    const float s = place.s;
    // The same insets as the title above it. The 24·s on the right clear the chevron, which is
    // centred 14·s from the edge and reaches 3.5·s to either side.
    const float left = place.left + 12.0f * s, right = place.right - 24.0f * s;
    wchar_t wide[railSummarySize];
    WidenAnsiText(summary, wide, railSummarySize);
    wchar_t fitted[fittedSummarySize];
    FitText(frame.valueFont, wide, FittedTextRoomBetween(left, right), FitRule::summary, fitted, fittedSummarySize);
    // For a row of 42 at scale 1 the summary runs from 21.84 to 40 and the title from 4 to 23.52,
    // so the two text boxes overlap slightly.
    DrawFittedTextBetween(frame.valueFont, fitted, left, place.top + 0.52f * place.height, right,
                          place.top + place.height - 2.0f * s, clippedTextFormat, summaryText);
}

// Open: the title alone and an up chevron in the accent; closed: the title over the summary of
// the hidden rows and a down chevron.
void DrawExpandedMoreRow(const SiblingMod& row, const RowPlace& place, const RailRowsFrame& frame)
{
    const float s = place.s;
    const bool open = frame.section.moreOpen;
    const uint32_t title = place.hovered || open ? palette::brightText : moreTitleText;
    const float chevronX = RoundToSingle(place.right - 14.0f * s);
    const float cy = RoundToSingle(place.top + place.height * 0.5f);
    const wchar_t* label = UiText(TextId::railMoreSettings);
    // With the section open its rows are listed below, so the summary is left out and the title
    // gets the full height of the row.
    if (open) {
        DrawFittedTextBetween(frame.labelFont, label, place.left + 12.0f * s, place.top, place.right - 24.0f * s,
                              place.top + place.height, clippedTextFormat, title);
        DrawRailChevron(frame.device, chevronX, cy, 3.5f * s, true, palette::accent);
        return;
    }
    DrawFittedTextBetween(frame.labelFont, label, place.left + 12.0f * s, place.top + 4.0f * s,
                          place.right - 24.0f * s, place.top + 0.56f * place.height, clippedTextFormat, title);
    // For the toggle row shortLabel is not a name but the summary that BuildRailWorkingList put
    // there.
    DrawSummary(row.shortLabel, place, frame);
    DrawRailChevron(frame.device, chevronX, cy, 3.5f * s, false, place.hovered ? palette::brightText : palette::dimText);
}

// A row's text as the rail draws it: the interface's own words for the "LOW FPS?" row, else the
// member's label, widened from the ANSI code page it is written in.
void WidenRailLabel(const SiblingMod& row, RailRowKind kind, wchar_t (&out)[memberLabelSize])
{
    if (kind == RailRowKind::lowFps) {
        CopyWideText(out, memberLabelSize, UiText(TextId::railLowFps));
        return;
    }
    // A null label becomes empty text, so the row still draws its box and icon.
    WidenAnsiText(row.label != nullptr ? row.label : "", out, memberLabelSize);
}

void DrawExpandedContent(const SiblingMod& row, const RowPlace& place, const RailRowsFrame& frame)
{
    // Handled apart because the toggle's label is empty; its title comes from the interface texts.
    if (place.kind == RailRowKind::moreToggle) {
        DrawExpandedMoreRow(row, place, frame);
        return;
    }
    const float s = place.s;
    // Rows of the section are set in by 6·s, which moves the icon centre from 22·s to 28·s and the
    // text from 40·s to 46·s. The right edge stays, so their labels have that much less room.
    const float indent = IsInMoreSection(row) ? 6.0f * s : 0.0f;
    DrawRowIcon(frame.device, row, RoundToSingle(place.left + 22.0f * s + indent),
                RoundToSingle(place.top + place.height * 0.5f), IconColor(place));
    wchar_t label[memberLabelSize];
    WidenRailLabel(row, place.kind, label);
    DrawFittedTextBetween(frame.labelFont, label, place.left + 40.0f * s + indent, place.top,
                          place.right - 6.0f * s, place.top + place.height, clippedTextFormat, LabelColor(place));
}

}  // namespace

bool DrawRailRow(const SiblingMod& row, int k, const RailRowsFrame& frame, const FrameInput& input)
{
    const RailGeometry& g = *frame.geometry;
    const float s = g.scale;
    RowPlace place = {};
    place.left = g.left;
    // k is the place on screen, not the index in the list. With a height of 42 and a gap of 9 each
    // row starts 51 below the one before, so k = 2 lies 102 below rowsTop.
    place.top = RoundToSingle(g.rowsTop + static_cast<float>(k) * RoundToSingle(g.rowHeight + g.rowGap));
    // Measured from contentWidth rather than the rail's width, so that text and chevron stay clear
    // of the scrollbar.
    place.right = RoundToSingle(g.left + frame.contentWidth);
    place.height = g.rowHeight;
    place.s = s;
    // Needed before the pressed state, which depends on the kind.
    place.kind = ClassifyRailRow(row, frame.own);
    place.hovered = IsRailRowHovered(g.left, place.top, frame.contentWidth, g.rowHeight, input, railInteraction);
    // Only the look is withheld from our own row: a click on it still reaches ApplyRailRowClick
    // below. The look follows left.down, the click left.pressed.
    place.pressed = place.hovered && input.left.down && place.kind != RailRowKind::own;

    DrawRailBox(frame.device, g.left, place.top, frame.contentWidth, g.rowHeight, s, RowFill(place),
                RowBorder(place, frame.section.moreOpen));
    // Drawn after the box or the fill would cover it. It is inset 8·s at the top and bottom, so a
    // row of 42 at scale 1 gets a bar 26 high.
    if (place.kind == RailRowKind::own)
        FillRect(frame.device, palette::accent, g.left + 4.0f * s, place.top + 8.0f * s, 3.0f * s, g.rowHeight - 16.0f * s);
    if (g.collapsed)
        DrawCollapsedContent(row, place, frame);
    else
        DrawExpandedContent(row, place, frame);

    if (!place.hovered || !input.left.pressed)
        return false;
    // A true result travels up through DrawRows and DrawModsRail, which both stop drawing on it.
    return ApplyRailRowClick(row, place.kind, frame.section, frame.request, frame.now);
}

void DrawRailBox(IDirect3DDevice9* device, float x, float y, float w, float h, float s, uint32_t fill,
                 uint32_t border)
{
    // At scale 1.5 the border is 1.5 thick, while at 0.8 it stays 1 and does not thin out.
    const float t = s > 1.0f ? s : 1.0f;
    // The fill covers the whole box and the four edges go over it, so the border takes its
    // thickness from the inside and the outer size stays w by h.
    FillRect(device, fill, x, y, w, h);
    FillRect(device, border, x, y, w, t);
    FillRect(device, border, x, RoundToSingle(y + h - t), w, t);
    FillRect(device, border, x, y, t, h);
    FillRect(device, border, RoundToSingle(x + w - t), y, t, h);
}

void DrawRailChevron(IDirect3DDevice9* device, float cx, float cy, float a, bool up, uint32_t color)
{
    const float t = ChevronThickness(a);
    // Screen y grows downwards, so pointing up puts the arms below cy and the tip above. For a = 4
    // they lie 1.8 below and 2.2 above, which makes the shape 4 high and 8 wide.
    const float armY = RoundToSingle(up ? cy + 0.45f * a : cy - 0.45f * a);
    const float tipY = RoundToSingle(up ? cy - 0.55f * a : cy + 0.55f * a);
    // Both strokes share the tip at cx, the first running into it and the second out of it.
    DrawLine(device, color, RoundToSingle(cx - a), armY, cx, tipY, t);
    DrawLine(device, color, cx, tipY, RoundToSingle(cx + a), armY, t);
}

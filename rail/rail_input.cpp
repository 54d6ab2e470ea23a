/*
 * Turns one frame's mouse, wheel and key input into the rail's shared scroll, collapse and section
 * state, or into opening another member's settings. Drag, wheel and arrows work in turn on the
 * caller's one scroll value, each starting from what the step before left, and write changes out
 * at once. The drag flag outlives the frame and also blocks row hover, so a drag crossing the rows
 * lights none.
 */
#include "rail/rail_input.h"

#include "family/family_discovery.h"
#include "family/sibling_registry.h"
#include "rail/rail_state.h"
#include "render/single_precision.h"
#include "ui/widgets.h"

#include <cmath>

namespace {

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

void WriteScroll(int firstRow) { WriteRailScroll(firstRow > 0 ? firstRow : 0); }

// The gap, the 6·s bar and 4·s beyond it, the full track height; edges included.
WidgetBehavior ScrollbarBehavior(const RailScrollLayout& layout, const FrameInput& input)
{
    // The gap is thus 4·s too: at s = 1.5 the strip is 21 pixels wide.
    const float left = RoundToSingle(layout.left + layout.contentWidth);
    return ComputeWidgetBehavior(left, layout.rowsTop, 14.0f * layout.s, layout.trackHeight, input);
}

bool IsOverRail(const RailScrollLayout& layout, const FrameInput& input)
{
    return ComputeWidgetBehavior(layout.left, layout.rowsTop, layout.width, layout.trackHeight, input).hovered;
}

// The row under the thumb's middle when the thumb is centred on the mouse.
int DraggedScroll(const RailScrollLayout& layout, float mouseY)
{
    // With rowsTop 100, thumbHeight 40, range 160 and the mouse at 200, t is 0.5; a maxScroll of 9
    // gives 4.5, rounded to row 5. The range must not be 0.
    float t = RoundToSingle((mouseY - layout.rowsTop - layout.thumbHeight * 0.5f) / layout.range);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return static_cast<int>(std::round(t * static_cast<float>(layout.maxScroll)));
}

// One row per whole notch. Notches turned elsewhere are dropped.
void ApplyWheel(int32_t notches, bool overRail, int maxScroll, int& scroll)
{
    if (!overRail || notches == 0)
        return;
    // Positive notches move towards the first row: from 5, two notches give 3.
    scroll = Clamp(scroll - notches, 0, maxScroll);
    WriteScroll(scroll);
}

// One row per key down of an arrow, in the order they came.
void ApplyArrowKeys(const FrameInput& input, int maxScroll, int& scroll)
{
    bool stepped = false;
    for (int32_t i = 0; i < input.keyCount; ++i) {
        const KeyEvent& key = input.keys[i];
        if (!key.down || (key.key != VK_DOWN && key.key != VK_UP))
            continue;
        // Clamped per key, so order counts: at the last row, down then up ends one row higher, not
        // where it began.
        scroll = Clamp(scroll + (key.key == VK_DOWN ? 1 : -1), 0, maxScroll);
        stepped = true;
    }
    if (stepped)
        WriteScroll(scroll);
}

// Opening scrolls so that the section's rows come into view (at most its last row on top).
void ToggleMoreSection(const RailSectionState& section)
{
    WriteRailMore(!section.moreOpen);
    // section still holds the state before the click, so true means it is now closing.
    if (section.moreOpen) {
        WriteRailScroll(0);
        return;
    }
    const int lastTop = section.moreCount - 1 > 1 ? section.moreCount - 1 : 1;
    // total was counted with the section closed. With total 12, moreCount 5 and visibleRows 14 the
    // first row becomes 3, within the limit of 4.
    WriteScroll(Clamp(section.total + section.moreCount - section.visibleRows, 0, lastTop));
}

}  // namespace

void ApplyRailHeaderClick(bool pressed, bool collapsed)
{
    if (pressed)
        WriteRailCollapsed(!collapsed);
}

// Otherwise a drag could resume when the scrollbar returns with the button still held.
void ResetRailScrollInput(RailInteraction& interaction) { interaction.scrollDragging = false; }

bool ApplyRailScrollInput(const RailScrollLayout& layout, const FrameInput& input, RailInteraction& interaction,
                          int& scroll)
{
    const WidgetBehavior bar = ScrollbarBehavior(layout, input);
    // Set before the button test, so the thumb jumps to the mouse in the very frame of the press.
    if (bar.pressed)
        interaction.scrollDragging = true;
    if (!input.left.down) {
        interaction.scrollDragging = false;
    } else if (interaction.scrollDragging) {
        scroll = DraggedScroll(layout, input.mouseY);
        WriteScroll(scroll);
    }
    const bool overRail = IsOverRail(layout, input);
    ApplyWheel(input.wheelNotches, overRail, layout.maxScroll, scroll);
    if (overRail)
        ApplyArrowKeys(input, layout.maxScroll, scroll);
    return bar.hovered;
}

bool IsRailRowHovered(float left, float rowY, float width, float rowHeight, const FrameInput& input,
                      const RailInteraction& interaction)
{
    return !interaction.scrollDragging && ComputeWidgetBehavior(left, rowY, width, rowHeight, input).hovered;
}

bool ApplyRailRowClick(const SiblingMod& row, RailRowKind kind, const RailSectionState& section,
                       const RailOpenRequest& request, uint32_t now)
{
    switch (kind) {
    case RailRowKind::moreToggle:
        ToggleMoreSection(section);
        return false;
    case RailRowKind::own:
        return false;  // our window is already the one open
    default:
        break;
    }
    // A discovered row is opened through its own record; siblingId is not consulted.
    if (row.discovered != nullptr)
        return OpenDiscoveredMod(row.discovered, request.closeOwn, request.panelX, request.panelY, now);
    return OpenSiblingSettings(row.siblingId, request.closeOwn, request.panelX, request.panelY, now);
}

/*
 * Turns one frame's pointer, wheel and arrow keys into new values of the rail's stored scroll,
 * collapsed and section state. Within a frame the scrollbar drag is applied first, then the wheel,
 * then the keys, each starting from the scroll value the one before left in the caller's variable.
 * The drag flag in RailInteraction lasts across frames and also keeps rows from counting as
 * hovered. A row click either toggles the section, does nothing, or passes the opening on to
 * another member.
 */
#include "rail/rail_input.h"

#include "family/family_discovery.h"
#include "family/sibling_registry.h"
#include "rail/rail_state.h"
#include "render/single_precision.h"
#include "ui/hit_test.h"

#include <cmath>

namespace {

constexpr uint32_t keyStepInterval = 110;  // ms: a held arrow key steps at most every 111 ms
constexpr SHORT keyDownBit = static_cast<SHORT>(0x8000);

int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }

void WriteScroll(int firstRow) { WriteRailScroll(firstRow > 0 ? firstRow : 0); }

// The gap, the 6·s bar and 4·s beyond it, the full track height; edges included.
bool IsOverScrollbar(const RailScrollLayout& layout, const RailPointer& pointer)
{
    const float left = RoundToSingle(layout.left + layout.contentWidth);
    return IsInside(pointer.x, pointer.y, left, layout.rowsTop, 14.0f * layout.s, layout.trackHeight);
}

bool IsOverRail(const RailScrollLayout& layout, const RailPointer& pointer)
{
    return IsInside(pointer.x, pointer.y, layout.left, layout.rowsTop, layout.width, layout.trackHeight);
}

// The row under the thumb's middle when the thumb is centred on the mouse.
int DraggedScroll(const RailScrollLayout& layout, float mouseY)
{
    // With rowsTop 100, thumbHeight 40, range 200, maxScroll 10 and mouseY 170 this is (170 - 100
    // - 20) / 200 = 0.25, then 2.5, which rounds to row 3. The range must be above zero.
    float t = RoundToSingle((mouseY - layout.rowsTop - layout.thumbHeight * 0.5f) / layout.range);
    // The mouse may leave the track during a drag; beyond either end the first or last position
    // holds.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return static_cast<int>(std::round(t * static_cast<float>(layout.maxScroll)));
}

// One row per whole notch. Notches turned elsewhere are dropped.
void ApplyWheel(int32_t notches, bool overRail, int maxScroll, int& scroll)
{
    if (!overRail || notches == 0)
        return;
    // Notches are positive when the wheel turns away from the user, which scrolls up: from 5, two
    // notches give 3.
    scroll = Clamp(scroll - notches, 0, maxScroll);
    WriteScroll(scroll);
}

// Down wins when both arrows are held.
void ApplyArrowKeys(const RailInput& input, RailInteraction& interaction, int maxScroll, int& scroll)
{
    if (input.readKeyState == nullptr || input.now - interaction.lastKeyTick <= keyStepInterval)
        return;
    if ((input.readKeyState(VK_DOWN) & keyDownBit) != 0)
        scroll = scroll + 1 < maxScroll ? scroll + 1 : maxScroll;
    else if ((input.readKeyState(VK_UP) & keyDownBit) != 0)
        scroll = scroll - 1 > 0 ? scroll - 1 : 0;
    else
        return;
    WriteScroll(scroll);
    // Noted only when an arrow was down, so the first press after a pause steps at once.
    interaction.lastKeyTick = input.now;
}

// Opening scrolls so that the section's rows come into view (at most its last row on top).
void ToggleMoreSection(const RailSectionState& section)
{
    WriteRailMore(!section.moreOpen);
    if (section.moreOpen) {
        WriteRailScroll(0);
        return;
    }
    const int lastTop = section.moreCount - 1 > 1 ? section.moreCount - 1 : 1;
    // Total 8, moreCount 3 and visibleRows 10 put row 1 on top; total 12 and moreCount 5 would
    // give 7, cut to 4.
    WriteScroll(Clamp(section.total + section.moreCount - section.visibleRows, 0, lastTop));
}

}  // namespace

void ApplyRailHeaderClick(bool hovered, bool click, bool collapsed)
{
    if (hovered && click)
        WriteRailCollapsed(!collapsed);
}

void ResetRailScrollInput(RailInteraction& interaction) { interaction.scrollDragging = false; }

bool ApplyRailScrollInput(const RailScrollLayout& layout, const RailInput& input, RailInteraction& interaction,
                          int& scroll)
{
    const RailPointer& pointer = input.pointer;
    const bool overBar = IsOverScrollbar(layout, pointer);
    // A drag starts only on the bar, then follows the pointer anywhere until the button is
    // released.
    if (overBar && pointer.click)
        interaction.scrollDragging = true;
    if (!pointer.held) {
        interaction.scrollDragging = false;
    } else if (interaction.scrollDragging) {
        scroll = DraggedScroll(layout, pointer.y);
        WriteScroll(scroll);
    }
    const bool overRail = IsOverRail(layout, pointer);
    ApplyWheel(input.wheelNotches, overRail, layout.maxScroll, scroll);
    if (overRail)
        ApplyArrowKeys(input, interaction, layout.maxScroll, scroll);
    return overBar;
}

bool IsRailRowHovered(float left, float rowY, float width, float rowHeight, const RailPointer& pointer,
                      const RailInteraction& interaction)
{
    return !interaction.scrollDragging && IsInside(pointer.x, pointer.y, left, rowY, width, rowHeight);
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
    // A discovered row is opened through its own record and its siblingId is not read; closing our
    // window is left to the opener.
    if (row.discovered != nullptr)
        return OpenDiscoveredMod(row.discovered, request.closeOwn, request.panelX, request.panelY, now);
    return OpenSiblingSettings(row.siblingId, request.closeOwn, request.panelX, request.panelY, now);
}

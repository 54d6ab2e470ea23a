/*
 * Turns a press on the panel's edge into a resize that runs over many frames. The press stores the
 * starting mouse x, panel x and width; later frames work out the width from that start and the
 * whole mouse movement, so rounding does not add up. That width first decides whether the rail is
 * collapsed, then gives the column factor, and the final panel width is rebuilt from the clamped
 * factor.
 */
#include "rail/window_resize.h"

#include "rail/rail_state.h"
#include "render/single_precision.h"
#include "settings_ui/settings_mode.h"

#include <algorithm>

WindowResizeDrag WindowResizeState;

namespace {

// The expanded panel at factor 0.82 is the narrowest that keeps the rail expanded; it expands
// again only 44·s wider, so a drag near the threshold does not flicker.
constexpr float collapseFactor = 0.82f;
constexpr float expandBand = 44.0f;

bool InRange(float value, float low, float high) { return low <= value && value <= high; }

// Which edge a press at the mouse would take: 2 right edge or corner, 1 left edge, 0 none.
int HitEdge(const ResizeMouse& mouse, const ResizeLayout& layout, float width, float height)
{
    const float s = layout.scale;
    const float x = SettingsWindowState.x;
    const float y = SettingsWindowState.y;
    const bool belowTitle = InRange(mouse.y, y + layout.titleBarHeight, y + height + 4 * s);
    // The zones reach a little outside the panel. At s = 1, with the panel at x = 100 and 800
    // wide, the edge takes 893 to 906 and the corner 882 to 906.
    const bool rightEdge = InRange(mouse.x, x + width - 7 * s, x + width + 6 * s) && belowTitle;
    const bool corner = InRange(mouse.x, x + width - 18 * s, x + width + 6 * s)
                        && InRange(mouse.y, y + height - 18 * s, y + height + 6 * s);
    if (rightEdge || corner)
        return 2;
    if (InRange(mouse.x, x - 6 * s, x + 6 * s) && belowTitle)
        return 1;
    return 0;
}

// Everything of the panel's width but its two columns: rail, margins and the column gap.
float FixedWidth(const ResizeLayout& layout, bool collapsed)
{
    const float rail = (collapsed ? collapsedRailWidth : expandedRailWidth) * layout.scale;
    return rail + 4 * layout.margin + layout.columnGap;
}

void CollapseByWidth(float width, const ResizeLayout& layout, bool& collapsed)
{
    const float columns = 2 * layout.baseColumnWidth * layout.scale;
    // Measured with the expanded rail in both states, so collapsing does not move the threshold.
    // At s = 1 it is 260 + 0.82 · 628 = 774.96: the rail collapses below that and expands above
    // 818.96.
    const float threshold = RoundToSingle(FixedWidth(layout, false) + RoundToSingle(collapseFactor * columns));
    if (!collapsed && width < threshold) {
        collapsed = true;
        WriteRailCollapsed(true);
    } else if (collapsed && width > threshold + expandBand * layout.scale) {
        collapsed = false;
        WriteRailCollapsed(false);
    }
}

}  // namespace

void UpdateWindowResize(const ResizeMouse& mouse, const ResizeLayout& layout, float& panelWidth, float panelHeight,
                        bool& collapsed, float& colFactor)
{
    if (mouse.pressed) {
        const int edge = HitEdge(mouse, layout, panelWidth, panelHeight);
        if (edge != 0)
            WindowResizeState = WindowResizeDrag{edge, mouse.x, SettingsWindowState.x, panelWidth};
    }
    // Runs after the press test, so a press and release in one frame leaves no drag. Testing down
    // as well ends a drag whose release was not seen.
    if (mouse.released || !mouse.down)
        WindowResizeState.edge = 0;
    if (WindowResizeState.edge == 0)
        return;

    const WindowResizeDrag& drag = WindowResizeState;
    const float dragged = drag.edge == 2 ? mouse.x - drag.startMouseX + drag.startWidth
                                         : drag.startMouseX - mouse.x + drag.startWidth;
    const float width = RoundToSingle(dragged);
    CollapseByWidth(width, layout, collapsed);

    const float columns = 2 * layout.baseColumnWidth * layout.scale;
    // Uses the collapsed state just decided. At s = 1 and width 770 the rail collapses, the fixed
    // part falls from 260 to 112, and the columns take the freed room at a factor of about 1.048.
    const float fixed = FixedWidth(layout, collapsed);
    colFactor = std::min(std::max(RoundToSingle((width - fixed) / columns), minColFactor), maxColFactor);
    WriteColFactor(colFactor);

    panelWidth = RoundToSingle(RoundToSingle(columns * colFactor) + fixed);
    // Holds the right edge where it was at the start. Using the clamped panelWidth makes the panel
    // stop at its limit instead of sliding along with the mouse.
    if (drag.edge == 1)
        SettingsWindowState.x = RoundToSingle(drag.startWidth + drag.startWindowX - panelWidth);
}

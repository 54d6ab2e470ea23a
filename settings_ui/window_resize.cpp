#include "settings_ui/window_resize.h"

#include "rail/rail_state.h"
#include "settings_ui/window_layout.h"
#include "render/single_precision.h"
#include "ui/widgets.h"

#include <algorithm>

namespace {

// The expanded panel at factor 0.82 is the narrowest that keeps the rail expanded; it expands
// again only 44·s wider, so a drag near the threshold does not flicker.
constexpr float collapseFactor = 0.82f;
constexpr float expandBand = 44.0f;

// Which edge the frame's press took: 2 right edge or corner, 1 left edge, 0 none.
int PressedEdge(const FrameInput& input, const ResizeLayout& layout, float x, float y, float width, float height)
{
    const float s = layout.scale;
    const float top = y + layout.titleBarHeight, bottom = y + height + 4 * s;  // below the title bar
    const bool rightEdge =
        ComputeWidgetBehaviorOnEdges(x + width - 7 * s, top, x + width + 6 * s, bottom, input).pressed;
    const bool corner = ComputeWidgetBehaviorOnEdges(x + width - 18 * s, y + height - 18 * s, x + width + 6 * s,
                                                     y + height + 6 * s, input)
                            .pressed;
    if (rightEdge || corner)
        return 2;
    if (ComputeWidgetBehaviorOnEdges(x - 6 * s, top, x + 6 * s, bottom, input).pressed)
        return 1;
    return 0;
}

// Everything of the panel's width but its two columns: rail, margins and the column gap.
float FixedWidth(const ResizeLayout& layout, bool collapsed)
{
    const float rail = (collapsed ? settings_window::collapsedRailWidth : settings_window::expandedRailWidth) * layout.scale;
    return rail + 4 * layout.margin + layout.columnGap;
}

void CollapseByWidth(float width, const ResizeLayout& layout, bool& collapsed)
{
    const float columns = 2 * layout.baseColumnWidth * layout.scale;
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

void UpdateWindowResize(const FrameInput& input, const ResizeLayout& layout, WindowResizeDrag& drag,
                        const ResizedPanel& panel, bool& collapsed, float& colFactor)
{
    const int edge = PressedEdge(input, layout, panel.x, panel.y, panel.width, panel.height);
    if (edge != 0)
        drag = WindowResizeDrag{edge, input.mouseX, panel.x, panel.width};
    if (input.left.released || !input.left.down)
        drag.edge = 0;
    if (drag.edge == 0)
        return;

    const float dragged = drag.edge == 2 ? input.mouseX - drag.startMouseX + drag.startWidth
                                         : drag.startMouseX - input.mouseX + drag.startWidth;
    const float width = RoundToSingle(dragged);
    CollapseByWidth(width, layout, collapsed);

    const float columns = 2 * layout.baseColumnWidth * layout.scale;
    const float fixed = FixedWidth(layout, collapsed);
    colFactor = std::min(std::max(RoundToSingle((width - fixed) / columns), minColFactor), maxColFactor);
    WriteColFactor(colFactor);

    // The panel's width for the new factor, by the settings window's own layout.
    panel.width = ComputeSettingsLayout(layout.scale, collapsed, colFactor, 0).panelWidth;
    if (drag.edge == 1)
        panel.x = RoundToSingle(drag.startWidth + drag.startWindowX - panel.width);
}

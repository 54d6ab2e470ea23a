/*
 * Turns scale, rail state, column factor and row count into one frame's pixel measures; it keeps
 * no state, so equal inputs give equal panels.
 */
#include "settings_ui/window_layout.h"

#include "render/single_precision.h"

#include <algorithm>

using namespace settings_window;

SettingsLayout ComputeSettingsLayout(float s, bool collapsed, float colFactor, int railRows)
{
    SettingsLayout layout{};
    layout.s = s;
    layout.collapsed = collapsed;
    layout.colFactor = colFactor;
    layout.railRows = std::max({railRows, minRailRows, generalColumnRows});
    layout.railWidth = (collapsed ? collapsedRailWidth : expandedRailWidth) * s;
    layout.columnWidth = RoundToSingle(baseColumnWidth * colFactor * s);
    layout.contentLeft = layout.railWidth + (margin + 28.0f) * s;
    // At s 1, expanded, factor 1: 628 + 12 + 234 + 14 = 888, which the edge dragging's FixedWidth
    // (260 + 628) must match.
    layout.panelWidth = RoundToSingle(2.0f * layout.columnWidth + columnGap * s + layout.contentLeft + margin * s);
    const float rows = static_cast<float>(layout.railRows + 1);
    layout.panelHeight = (rowPitch * rows + 30.0f + titleBarHeight + footerHeight) * s;
    return layout;
}

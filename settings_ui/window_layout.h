// The settings window's measures: the base values, multiplied by the window's scale, and the
// panel's layout for one frame that follows from them. Shared by the window, its controls and its
// edge dragging.
#pragma once

namespace settings_window {
constexpr float margin = 14.0f;
constexpr float columnGap = 12.0f;
constexpr float baseColumnWidth = 314.0f;
constexpr float titleBarHeight = 48.0f;
constexpr float closeAreaWidth = 42.0f;
constexpr float rowHeight = 42.0f;
constexpr float rowGap = 9.0f;
constexpr float rowPitch = 51.0f;
constexpr float footerHeight = 28.0f;
// Rows above the buttons: the rail's, but never fewer than the rail's least, nor than the
// controls of the GENERAL column (the longer one).
constexpr int minRailRows = 6;
constexpr int generalColumnRows = 6;
// The mods rail, expanded and collapsed to its icons.
constexpr float expandedRailWidth = 192.0f;
constexpr float collapsedRailWidth = 44.0f;
}  // namespace settings_window

// The panel's measures in pixels for one frame.
struct SettingsLayout {
    float s;
    bool collapsed;    // the rail shows icons only
    float colFactor;   // column width factor shared by the family
    int railRows;      // rows above the buttons: the rail's, at least minRailRows and generalColumnRows
    float railWidth, columnWidth, contentLeft, panelWidth, panelHeight;
};
SettingsLayout ComputeSettingsLayout(float s, bool collapsed, float colFactor, int railRows);

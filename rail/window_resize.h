// Resizing the settings panel by its left or right edge or its bottom-right corner. The width is
// carried by the column factor shared with the other family members, and a narrow enough panel
// collapses the mods rail to icons (a wider one expands it again).
#pragma once

// A resize in progress; kept between frames.
struct WindowResizeDrag {
    int edge = 0;             // 0 none, 1 left edge, 2 right edge or bottom-right corner
    float startMouseX = 0;    // mouse x when the drag began
    float startWindowX = 0;   // panel x when the drag began
    float startWidth = 0;     // panel width when the drag began
};
extern WindowResizeDrag WindowResizeState;

struct ResizeMouse {
    bool pressed;   // the left button went down this frame
    bool down;      // it is down
    bool released;  // it went up this frame
    float x, y;
};

// The panel's fixed measures, already multiplied by the UI scale s except the column width.
struct ResizeLayout {
    float margin;           // 14·s, outer and inner margin
    float columnGap;        // 12·s
    float baseColumnWidth;  // 314, unscaled
    float titleBarHeight;   // 48·s
    float scale;            // s
};

// One frame of edge dragging: starts a drag on a press over an edge, follows the mouse while the
// button is down (collapsing or expanding the rail across its thresholds, writing the shared
// collapse flag and column factor), ends it on release. Reads the panel corner from
// SettingsWindowState and moves its x during a left-edge drag.
void UpdateWindowResize(const ResizeMouse& mouse, const ResizeLayout& layout, float& panelWidth, float panelHeight,
                        bool& collapsed, float& colFactor);

// Rail widths, unscaled.
constexpr float expandedRailWidth = 192.0f;
constexpr float collapsedRailWidth = 44.0f;

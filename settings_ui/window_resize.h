// Resizing the settings panel by its left or right edge or its bottom-right corner. The width is
// carried by the column factor shared with the other family members, and a narrow enough panel
// collapses the mods rail to icons (a wider one expands it again).
#pragma once

#include "ui/frame_input.h"

// A resize in progress; kept between frames by the settings window.
struct WindowResizeDrag {
    int edge = 0;             // 0 none, 1 left edge, 2 right edge or bottom-right corner
    float startMouseX = 0;    // mouse x when the drag began
    float startWindowX = 0;   // panel x when the drag began
    float startWidth = 0;     // panel width when the drag began
};

// The panel's fixed measures, already multiplied by the UI scale s except the column width.
struct ResizeLayout {
    float margin;           // 14·s, outer and inner margin
    float columnGap;        // 12·s
    float baseColumnWidth;  // 314, unscaled
    float titleBarHeight;   // 48·s
    float scale;            // s
};

// Where the panel is in this frame; a left-edge drag moves x.
struct ResizedPanel {
    float& x;
    float y;
    float& width;
    float height;
};

// One frame of edge dragging: starts a drag on a press over an edge, follows the mouse while the
// button is down (collapsing or expanding the rail across its thresholds, writing the shared
// collapse flag and column factor), ends it on release.
void UpdateWindowResize(const FrameInput& input, const ResizeLayout& layout, WindowResizeDrag& drag,
                        const ResizedPanel& panel, bool& collapsed, float& colFactor);

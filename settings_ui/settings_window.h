// The settings window: a movable dark panel with the mods rail down its left side and two
// columns of controls that edit the user's settings and save them at once. The frame pass draws
// it instead of the scoreboard while the settings mode is on; input, layout, drawing and the
// controls' effects happen in one pass per frame.
#pragma once

#include "settings_ui/window_layout.h"
#include "settings_ui/window_resize.h"
#include "ui/frame_input.h"
#include "ui/ui_scale.h"

#include <d3d9.h>

#include <cstdint>

// Where the window sits and what the mouse is doing to it; kept between frames and openings,
// owned by the window.
struct SettingsWindowState {
    float x = -1, y = -1;        // top-left corner in client pixels; negative: not placed yet
    bool dragging = false;       // being moved by its title bar
    float grabX = 0, grabY = 0;  // mouse offset from the corner when the move began
    WindowResizeDrag resize;     // an edge being dragged
    int32_t activeSlider = -1;   // the slider being dragged, noActiveSlider for none
    uint32_t opening = 0;        // the settings mode's opening the window last drew
};
extern SettingsWindowState settingsWindow;

// One frame of the window at tick `now`, with the player's input of the frame (Escape closes it).
// The first frame of an opening starts afresh: nothing moved, resized or dragged goes on from the
// last one, and the window goes to the corner the opening asked for.
void DrawSettingsWindow(IDirect3DDevice9* device, const FrameInput& input, uint32_t now);

// The settings window: a movable dark panel with the mods rail down its left side and two
// columns of controls that edit the user's settings and save them at once. The frame hook draws
// it instead of the scoreboard while the settings mode is on; input, layout, drawing and the
// controls' effects happen in one pass per frame.
#pragma once

#include <d3d9.h>

// Base measures, multiplied by the window's scale.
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
}  // namespace settings_window

// The window's scale: viewport height / 1080 within 0.65..3.5; the scoreboard's own scale
// setting plays no part.
float ComputeUiScale(float viewportHeight);

// The panel's measures in pixels for one frame.
struct SettingsLayout {
    float s;
    bool collapsed;    // the rail shows icons only
    float colFactor;   // column width factor shared by the family
    int railRows;      // rows the rail makes room for, at least 6
    float railWidth, columnWidth, contentLeft, panelWidth, panelHeight;
};
SettingsLayout ComputeSettingsLayout(float s, bool collapsed, float colFactor, int railRows);

// What the window reads from the mouse and keyboard in one frame: the cursor in the game
// window's client pixels, the left button, and whether Escape was pressed since the last frame.
struct SettingsInput {
    float mouseX, mouseY;
    bool leftDown;
    bool escapeHit;
};

// One frame of the window, reading the cursor, the left button and Escape itself.
void DrawSettingsWindow(IDirect3DDevice9* device);
// The same frame with the input given.
void DrawSettingsWindowWith(IDirect3DDevice9* device, const SettingsInput& input);

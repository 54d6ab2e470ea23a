// The settings window's two columns: the controls on the user's settings (six in GENERAL; three
// sliders, "Friend Alerts" and the language in APPEARANCE), the two buttons under them, and the
// saving that follows every change.
#pragma once

#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>

// Where the columns sit in this frame, in pixels.
struct ControlsArea {
    float leftColumn, rightColumn;  // left edges
    float columnWidth;
    float rowsTop;                  // top of row 0
    float s;
    int buttonRow;                  // the row of "Reset to Defaults" and "Close"
};

// Slider positions 0..1 from the settings and back.
float RowsToSliderValue(int rows);
int RowsFromSliderValue(float t);
float ScaleToSliderValue(float scale);
float ScaleFromSliderValue(float t);
float OpacityToSliderValue(float opacity);
float OpacityFromSliderValue(float t);
// The percentage trunc(value × 100 + 0.5) as the language writes it ("90%", "%90").
void FormatPercent(float value, wchar_t* out, int size);

// Draws the eleven controls and applies what they report (activeSlider: the slider being dragged,
// kept by the window). When a setting changed, saves and shows "Saved" (or "Not saved" when the
// file refused the change) at tick `now`. The input as the window hands it over: its left button
// neither pressed nor held while the panel is moved or resized.
void DrawSettingsControls(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input,
                          int32_t& activeSlider, uint32_t now);

// "Reset to Defaults" and "Close". True when "Close" closed the window.
bool DrawSettingsButtons(IDirect3DDevice9* device, const ControlsArea& area, const FrameInput& input, uint32_t now);

// The settings window's controls, immediate-mode: every frame each control draws itself from the
// values it is given and answers whether the left press acted on it; the caller applies the
// change. Positions and sizes come in already scaled; s is the UiScale for the control's own
// insets, radii and borders. Labels use UiLabelFont, values UiValueFont; a missing font or text
// skips that text only, the box and the mouse logic still work.
#pragma once

#include <d3d9.h>

#include <cstdint>

// Slider being dragged, -1 for none. Set by a press in a slider's track; the settings window
// puts it back to -1 when the left button is up or the window closes.
extern int32_t ActiveSliderId;
constexpr int32_t noActiveSlider = -1;

namespace widget_colors {
constexpr uint32_t accent = 0xFF8B5CF6;       // violet: active parts
constexpr uint32_t dangerAccent = 0xFFEF4444; // red: the one accent with its own hover fill and text
}  // namespace widget_colors

// What the mouse does to one control's box in this frame.
struct WidgetBehavior {
    bool hovered;  // x <= mouseX <= x + w and y <= mouseY <= y + h, edges included
    bool pressed;  // hovered, and the left button went down this frame
};
// The hover and press test shared by every control.
WidgetBehavior ComputeWidgetBehavior(float x, float y, float w, float h, float mouseX, float mouseY, bool click);

// A label with an on/off switch at the right end. True when pressed.
bool ToggleRow(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s, bool on,
               float mouseX, float mouseY, bool click);

// A label on the left and the current value on the right; the caller cycles the value. True when
// pressed.
bool ChoiceRow(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s,
               const char* valueText, float mouseX, float mouseY, bool click);

// A label and a track from x + 120·s (at least 40·s wide). A press in the track makes this slider
// the active one; while it is and the button is held, the value follows the mouse anywhere on
// screen and the call answers true every frame, moved or not. outValue (when given) receives the
// value shown: the dragged one, else value, clamped to 0..1.
bool SliderRow(IDirect3DDevice9* device, int32_t id, float x, float y, float w, float h, float s, const char* label,
               float value, const char* valueText, float mouseX, float mouseY, bool held, bool click,
               float* outValue);

// A box with a centred label; accent colours its border under the mouse. True when pressed.
bool ActionButton(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s,
                  uint32_t accent, float mouseX, float mouseY, bool click);

// The controls of the plug-in's surfaces (the settings window's rows and buttons), immediate-mode:
// every frame each control draws itself from the values and the frame's input it is given and
// answers whether the left press acted on it; the caller applies the change. Positions and sizes
// come in already scaled; s is the UiScale for the control's own insets, radii and borders.
// Labels use uiFonts.label, values uiFonts.value, each fitted to its box (ui/text_fit.h); a
// missing font or text skips that text only, the box and the mouse logic still work.
#pragma once

#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>

// The slider being dragged (its id), kept by the window that has the sliders: set by a press in a
// slider's track; the window puts it back to noActiveSlider when the left button is up or the
// window closes.
constexpr int32_t noActiveSlider = -1;

// How a button looks: under the mouse a plain one takes the accent as its border, a danger one
// turns red (border, a fill and a text of its own).
enum class ButtonStyle { plain, danger };

// What the mouse does to one clickable box in this frame.
struct WidgetBehavior {
    bool hovered;       // the mouse is over the box, edges included (ui/hit_test.h)
    bool pressed;       // hovered, and the left button went down this frame
    bool rightPressed;  // hovered, and the right button went down this frame
};
// The hover and press test shared by everything the player can click, on the frame's input: the
// box at (x, y), w wide and h high ...
WidgetBehavior ComputeWidgetBehavior(float x, float y, float w, float h, const FrameInput& input);
// ... or given by its edges.
WidgetBehavior ComputeWidgetBehaviorOnEdges(float left, float top, float right, float bottom,
                                            const FrameInput& input);

// A label with an on/off switch at the right end. True when pressed.
bool ToggleRow(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s, bool on,
               const FrameInput& input);

// A label on the left and the current value on the right between a pair of chevrons (‹ value ›),
// which say that a click goes round the choices; the caller cycles the value. The value keeps to
// the row's right half, and takes what the label leaves of the left half when it is longer. The
// step of the press: -1 on the ‹ chevron (back), 1 anywhere else on the row (on), 0 without a
// press.
int32_t ChoiceRow(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s,
                  const wchar_t* valueText, const FrameInput& input);

// A label and a track from x + labelRoom (at least 40·s wide), its value on the half the knob is not
// on, so the knob never covers it. A press in the track makes this slider the active one
// (activeSlider = id); while it is and the left button is held, the value follows the mouse
// anywhere on screen and the call answers true every frame, moved or not. outValue (when given)
// receives the value shown: the dragged one, else value, clamped to 0..1.
struct SliderText {
    const wchar_t* label;
    const wchar_t* value;
    float labelRoom;  // from the row's left to its track: SliderLabelRoom of the column's labels
};
bool SliderRow(IDirect3DDevice9* device, int32_t id, int32_t& activeSlider, float x, float y, float w, float h,
               float s, const SliderText& text, float value, const FrameInput& input, float* outValue);
// What a column of sliders leaves its labels before the tracks: 120·s, or more when the widest
// of `labels` (in uiFonts.label) needs it, but never more than half the row (w).
float SliderLabelRoom(const wchar_t* const* labels, int count, float w, float s);

// The line width of a chevron of size a, every chevron's: max(0.42·a, 1.3).
float ChevronThickness(float a);
// A chevron pointing left or right: arms at x = armX, cy ∓ a, tip at (tipX, cy), lines of
// ChevronThickness(a).
void DrawSideChevron(IDirect3DDevice9* device, float tipX, float armX, float cy, float a, uint32_t color);

// A box with a centred label, in its style under the mouse. True when pressed.
bool ActionButton(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s,
                  ButtonStyle style, const FrameInput& input);

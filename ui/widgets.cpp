#include "ui/widgets.h"

#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "ui/hit_test.h"
#include "ui/palette.h"

#include <algorithm>

namespace {

using namespace palette;

constexpr float sliderLabelWidth = 120.0f;  // base pixels of a slider row before its track
constexpr float minTrackWidth = 40.0f;      // a narrow row still gets a track that can be hit

void DrawBox(IDirect3DDevice9* device, float x, float y, float w, float h, float radius, float thickness,
             uint32_t fill, uint32_t border)
{
    FillRoundRect(device, fill, x, y, w, h, radius);
    DrawRoundRectOutline(device, border, x, y, w, h, radius, thickness);
}

// The box of toggles and choices, lighter under the mouse.
void DrawRowBox(IDirect3DDevice9* device, float x, float y, float w, float h, float s, bool hovered)
{
    DrawBox(device, x, y, w, h, 3.0f * s, s, hovered ? hoverFill : boxFill, hovered ? hoverBorder : border);
}

// Text between two x and two y edges; each edge is truncated to a whole pixel by the text call.
void DrawTextBetween(ID3DXFont* font, const char* text, float left, float top, float right, float bottom,
                     DWORD format, uint32_t color)
{
    DrawTextInRect(font, text, left, top, RoundToSingle(right - left), RoundToSingle(bottom - top), format, color);
}

// 36 × 18 pill with a round knob at its left end (off) or right end (on).
void DrawSwitch(IDirect3DDevice9* device, float left, float top, float s, bool on)
{
    DrawBox(device, left, top, 36.0f * s, 18.0f * s, 9.0f * s, s, on ? accent : switchOffFill,
            on ? accentLight : switchOffBorder);
    const float knobLeft = on ? left + 36.0f * s - 14.0f * s - 2.0f * s : left + 2.0f * s;
    FillRoundRect(device, brightText, knobLeft, top + 2.0f * s, 14.0f * s, 14.0f * s, 7.0f * s);
}

// NaN (a zero-width track, a caller's bad value) counts as the left end.
float ClampUnit(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

struct SliderLook {
    float value;   // 0..1
    bool hovered;  // mouse over the track
    bool active;   // this slider owns the mouse
};

// Track box, the filled part up to the value and the knob.
void DrawSliderTrack(IDirect3DDevice9* device, float tx, float y, float tw, float h, float s, const SliderLook& look)
{
    DrawBox(device, tx, y, tw, h, 3.0f * s, s, boxFill,
            look.hovered || look.active ? accent : border);
    const float filled = RoundToSingle(tw * look.value);
    if (filled > 2.0f)
        FillRoundRect(device, accentFill, tx + 1.0f, y + 1.0f, filled - 2.0f, h - 2.0f, 2.0f * s);
    FillRoundRect(device, look.active ? accent : knob, tx + (tw - 34.0f * s) * look.value,
                  y + 2.0f * s, 34.0f * s, h - 4.0f * s, 2.0f * s);
}

}  // namespace

WidgetBehavior ComputeWidgetBehavior(float x, float y, float w, float h, const FrameInput& input)
{
    const bool hovered = IsInside(input.mouseX, input.mouseY, x, y, w, h);
    return WidgetBehavior{hovered, hovered && input.left.pressed, hovered && input.right.pressed};
}

WidgetBehavior ComputeWidgetBehaviorOnEdges(float left, float top, float right, float bottom,
                                            const FrameInput& input)
{
    const bool hovered = IsInsideEdges(input.mouseX, input.mouseY, left, top, right, bottom);
    return WidgetBehavior{hovered, hovered && input.left.pressed, hovered && input.right.pressed};
}

bool ToggleRow(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s, bool on,
               const FrameInput& input)
{
    const WidgetBehavior mouse = ComputeWidgetBehavior(x, y, w, h, input);
    DrawRowBox(device, x, y, w, h, s, mouse.hovered);
    DrawTextBetween(uiFonts.label, label, x + 12.0f * s, y, x + w - 46.0f * s, y + h, leftTextFormat,
                    mouse.hovered ? brightText : labelText);
    DrawSwitch(device, x + w - 48.0f * s, y + (h - 18.0f * s) * 0.5f, s, on);
    return mouse.pressed;
}

bool ChoiceRow(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s,
               const char* valueText, const FrameInput& input)
{
    const WidgetBehavior mouse = ComputeWidgetBehavior(x, y, w, h, input);
    DrawRowBox(device, x, y, w, h, s, mouse.hovered);
    DrawTextBetween(uiFonts.label, label, x + 12.0f * s, y, x + 132.0f * s, y + h, leftTextFormat,
                    mouse.hovered ? brightText : labelText);
    DrawTextBetween(uiFonts.value, valueText, x + 120.0f * s, y, x + w - 12.0f * s, y + h, rightTextFormat,
                    accentLight);
    return mouse.pressed;
}

bool SliderRow(IDirect3DDevice9* device, int32_t id, int32_t& activeSlider, float x, float y, float w, float h,
               float s, const char* label, float value, const char* valueText, const FrameInput& input,
               float* outValue)
{
    const float tx = RoundToSingle(x + sliderLabelWidth * s);
    const float tw = std::max(RoundToSingle(w - sliderLabelWidth * s), minTrackWidth * s);
    const WidgetBehavior mouse = ComputeWidgetBehavior(tx, y, tw, h, input);
    // -1 means "no slider": it can neither take the mouse nor be the one that has it.
    if (mouse.pressed && id != noActiveSlider)
        activeSlider = id;
    const bool active = id != noActiveSlider && activeSlider == id;
    const bool dragging = active && input.left.down;
    const float shown = ClampUnit(dragging ? (input.mouseX - tx) / tw : value);
    if (outValue != nullptr)
        *outValue = shown;

    DrawTextBetween(uiFonts.label, label, x + 2.0f * s, y, x + 114.0f * s, y + h, leftTextFormat, labelText);
    DrawSliderTrack(device, tx, y, tw, h, s, SliderLook{shown, mouse.hovered, active});
    DrawTextInRect(uiFonts.value, valueText, tx, y, tw, h, centredTextFormat, brightText);
    return dragging;
}

bool ActionButton(IDirect3DDevice9* device, const char* label, float x, float y, float w, float h, float s,
                  ButtonStyle style, const FrameInput& input)
{
    const WidgetBehavior mouse = ComputeWidgetBehavior(x, y, w, h, input);
    const bool isDanger = style == ButtonStyle::danger;
    uint32_t fill = boxFill, edge = border, text = labelText;
    if (mouse.hovered) {
        fill = isDanger ? dangerHoverFill : hoverFill;
        edge = isDanger ? danger : accent;
        text = isDanger ? dangerHoverText : brightText;
    }
    DrawBox(device, x, y, w, h, 3.0f * s, s, fill, edge);
    DrawTextInRect(uiFonts.label, label, x, y, w, h, centredTextFormat, text);
    return mouse.pressed;
}

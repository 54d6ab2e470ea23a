#include "ui/widgets.h"

#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "ui/hit_test.h"
#include "ui/palette.h"
#include "ui/text_fit.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace palette;

constexpr float sliderLabelWidth = 120.0f;  // base pixels of a slider row before its track, at least
constexpr float sliderLabelInset = 2.0f, sliderLabelGap = 6.0f;  // before a slider's label and after it
constexpr float textSlack = 3.0f;  // pixels a fitted label needs past its ink: the box's truncated edges
constexpr float minTrackWidth = 40.0f;      // a narrow row still gets a track that can be hit
constexpr float knobWidth = 34.0f, minKnobWidth = 12.0f;
constexpr float valuePad = 8.0f;            // between a slider's value and the knob or the track's end
constexpr float chevronHalf = 3.5f, chevronDepth = 3.5f;  // a choice's chevrons: half height, depth
constexpr float chevronGap = 8.0f;          // between a choice's value and each chevron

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

// Text between two x and two y edges, fitted to them; each edge is truncated to a whole pixel by
// the text call.
void DrawTextBetween(ID3DXFont* font, const wchar_t* text, float left, float top, float right, float bottom,
                     DWORD format, uint32_t color)
{
    DrawFittedText(font, text, left, top, RoundToSingle(right - left), RoundToSingle(bottom - top), format, color);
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
    float knobWidth;
};

// The knob's width: 34·s, narrower on a track too short for it and the value beside it on
// either half (never below 12·s).
float KnobWidthFor(float trackWidth, float valueWidth, float s)
{
    const float room = trackWidth - 2.0f * (valueWidth + 2.0f * valuePad * s);
    return std::clamp(room, minKnobWidth * s, knobWidth * s);
}

// Track box, the filled part up to the value and the knob.
void DrawSliderTrack(IDirect3DDevice9* device, float tx, float y, float tw, float h, float s, const SliderLook& look)
{
    DrawBox(device, tx, y, tw, h, 3.0f * s, s, boxFill,
            look.hovered || look.active ? accent : border);
    const float filled = RoundToSingle(tw * look.value);
    if (filled > 2.0f)
        FillRoundRect(device, accentFill, tx + 1.0f, y + 1.0f, filled - 2.0f, h - 2.0f, 2.0f * s);
    FillRoundRect(device, look.active ? accent : knob, tx + (tw - look.knobWidth) * look.value,
                  y + 2.0f * s, look.knobWidth, h - 4.0f * s, 2.0f * s);
}

// The value on the half of the track the knob is not on: right-aligned at the track's end while
// the knob is in the left half, left-aligned at its start from the middle on. Never under the knob.
void DrawSliderValue(const wchar_t* valueText, float tx, float y, float tw, float h, float s, const SliderLook& look)
{
    const float knobLeft = tx + (tw - look.knobWidth) * look.value;
    const float pad = valuePad * s;
    if (look.value < 0.5f)
        DrawTextBetween(uiFonts.value, valueText, knobLeft + look.knobWidth + pad, y, tx + tw - pad, y + h,
                        rightTextFormat, brightText);
    else
        DrawTextBetween(uiFonts.value, valueText, tx + pad, y, knobLeft - pad, y + h, leftTextFormat, brightText);
}

// Where a choice row's value and its chevrons stand: from the right, the › chevron 12·s in, the
// value 8·s before it (right-aligned, fitted to the row's right half, or to what the label leaves),
// the ‹ chevron 8·s before the value.
struct ChoiceParts {
    float rightTip, valueRight, valueRoomLeft, leftTip;
};

ChoiceParts LayOutChoice(const wchar_t* label, const wchar_t* valueText, float x, float w, float s)
{
    ChoiceParts parts;
    parts.rightTip = RoundToSingle(x + w - 12.0f * s);
    parts.valueRight = RoundToSingle(parts.rightTip - (chevronDepth + chevronGap) * s);
    // A value keeps to the right half, the label has the rest; a value too long for it takes what
    // a short label does not need of the left half (after the label: a gap, the ‹ chevron, a gap).
    parts.valueRoomLeft = RoundToSingle(x + w * 0.5f);
    const float measured = MeasureTextWidth(uiFonts.value, valueText);
    if (measured > parts.valueRight - parts.valueRoomLeft - 1.0f) {
        const float labelEnd = x + 12.0f * s + MeasureTextWidth(uiFonts.label, label) + textSlack;
        const float afterLabel = labelEnd + (2.0f * chevronGap + chevronDepth) * s;
        parts.valueRoomLeft = std::min(parts.valueRoomLeft, RoundToSingle(afterLabel));
    }
    const float widest = std::max(parts.valueRight - parts.valueRoomLeft - 1.0f, 0.0f);  // as it is fitted
    const float valueWidth = std::min(measured, widest);
    parts.leftTip = RoundToSingle(parts.valueRight - valueWidth - (chevronGap + chevronDepth) * s);
    return parts;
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

bool ToggleRow(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s, bool on,
               const FrameInput& input)
{
    const WidgetBehavior mouse = ComputeWidgetBehavior(x, y, w, h, input);
    DrawRowBox(device, x, y, w, h, s, mouse.hovered);
    DrawTextBetween(uiFonts.label, label, x + 12.0f * s, y, x + w - 56.0f * s, y + h, leftTextFormat,
                    mouse.hovered ? brightText : labelText);
    DrawSwitch(device, x + w - 48.0f * s, y + (h - 18.0f * s) * 0.5f, s, on);
    return mouse.pressed;
}

int32_t ChoiceRow(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s,
                  const wchar_t* valueText, const FrameInput& input)
{
    const WidgetBehavior mouse = ComputeWidgetBehavior(x, y, w, h, input);
    const ChoiceParts parts = LayOutChoice(label, valueText, x, w, s);
    DrawRowBox(device, x, y, w, h, s, mouse.hovered);
    const float cy = RoundToSingle(y + h * 0.5f);
    const uint32_t chevrons = mouse.hovered ? accentLight : dimText;
    const float a = chevronHalf * s;
    DrawSideChevron(device, parts.leftTip, parts.leftTip + chevronDepth * s, cy, a, chevrons);
    DrawSideChevron(device, parts.rightTip, parts.rightTip - chevronDepth * s, cy, a, chevrons);
    DrawTextBetween(uiFonts.label, label, x + 12.0f * s, y, parts.leftTip - chevronGap * s, y + h, leftTextFormat,
                    mouse.hovered ? brightText : labelText);
    DrawTextBetween(uiFonts.value, valueText, parts.valueRoomLeft, y, parts.valueRight, y + h, rightTextFormat,
                    accentLight);
    if (!mouse.pressed)
        return 0;
    // The ‹ chevron and the room round it step back; anywhere else on the row steps on.
    const float backRight = parts.leftTip + (chevronDepth + chevronGap * 0.5f) * s;
    return input.mouseX >= parts.leftTip - chevronGap * s && input.mouseX <= backRight ? -1 : 1;
}

bool SliderRow(IDirect3DDevice9* device, int32_t id, int32_t& activeSlider, float x, float y, float w, float h,
               float s, const SliderText& text, float value, const FrameInput& input, float* outValue)
{
    const float tx = RoundToSingle(x + text.labelRoom);
    const float tw = std::max(RoundToSingle(w - text.labelRoom), minTrackWidth * s);
    const WidgetBehavior mouse = ComputeWidgetBehavior(tx, y, tw, h, input);
    // -1 means "no slider": it can neither take the mouse nor be the one that has it.
    if (mouse.pressed && id != noActiveSlider)
        activeSlider = id;
    const bool active = id != noActiveSlider && activeSlider == id;
    const bool dragging = active && input.left.down;
    const float shown = ClampUnit(dragging ? (input.mouseX - tx) / tw : value);
    if (outValue != nullptr)
        *outValue = shown;

    DrawTextBetween(uiFonts.label, text.label, x + sliderLabelInset * s, y, x + text.labelRoom - sliderLabelGap * s,
                    y + h, leftTextFormat, labelText);
    const SliderLook look{shown, mouse.hovered, active, KnobWidthFor(tw, MeasureTextWidth(uiFonts.value, text.value), s)};
    DrawSliderTrack(device, tx, y, tw, h, s, look);
    DrawSliderValue(text.value, tx, y, tw, h, s, look);
    return dragging;
}

float SliderLabelRoom(const wchar_t* const* labels, int count, float w, float s)
{
    float widest = 0.0f;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, MeasureTextWidth(uiFonts.label, labels[i]));
    const float needed = std::ceil(widest + textSlack + (sliderLabelInset + sliderLabelGap) * s);
    return std::max(sliderLabelWidth * s, std::min(needed, RoundToSingle(w * 0.5f)));
}

bool ActionButton(IDirect3DDevice9* device, const wchar_t* label, float x, float y, float w, float h, float s,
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
    DrawTextBetween(uiFonts.label, label, x + 8.0f * s, y, x + w - 8.0f * s, y + h, centredTextFormat, text);
    return mouse.pressed;
}

float ChevronThickness(float a) { return std::max(RoundToSingle(0.42f * a), 1.3f); }

void DrawSideChevron(IDirect3DDevice9* device, float tipX, float armX, float cy, float a, uint32_t color)
{
    const float t = ChevronThickness(a);
    tipX = RoundToSingle(tipX);
    armX = RoundToSingle(armX);
    DrawLine(device, color, armX, RoundToSingle(cy - a), tipX, cy, t);
    DrawLine(device, color, tipX, cy, armX, RoundToSingle(cy + a), t);
}

#include "rail/mod_icons.h"

#include "render/primitives.h"
#include "render/single_precision.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float twoPi = 6.28318530717959f;

struct Offset {
    float x, y;  // pixels from the icon's centre, y down
};

// Where one icon goes: every primitive below takes offsets from (cx, cy) and uses the one colour.
struct IconPen {
    IDirect3DDevice9* device;
    float cx, cy;
    uint32_t color;
};

// (radius·cos angle, radius·sin angle); the angle in float, cosine and sine taken in double.
Offset PolarOffset(float radius, float angle)
{
    const float c = RoundToSingle(static_cast<float>(std::cos(static_cast<double>(angle))));
    const float s = RoundToSingle(static_cast<float>(std::sin(static_cast<double>(angle))));
    return Offset{RoundToSingle(radius * c), RoundToSingle(radius * s)};
}

void Line(const IconPen& pen, Offset a, Offset b, float thickness)
{
    DrawLine(pen.device, pen.color, pen.cx + a.x, pen.cy + a.y, pen.cx + b.x, pen.cy + b.y, thickness);
}

// a → b → c …: one separate line per arrow, in order; an outline repeats its first point last.
void Chain(const IconPen& pen, std::initializer_list<Offset> points, float thickness)
{
    const Offset* previous = nullptr;
    for (const Offset& point : points) {
        if (previous != nullptr)
            Line(pen, *previous, point, thickness);
        previous = &point;
    }
}

void Rect(const IconPen& pen, Offset topLeft, float w, float h)
{
    FillRect(pen.device, pen.color, pen.cx + topLeft.x, pen.cy + topLeft.y, w, h);
}

void Disc(const IconPen& pen, Offset centre, float radius, int segments)
{
    FillCircle(pen.device, pen.color, pen.cx + centre.x, pen.cy + centre.y, radius, segments);
}

void Ring(const IconPen& pen, Offset centre, float radius, float thickness, int segments)
{
    DrawRing(pen.device, pen.color, pen.cx + centre.x, pen.cy + centre.y, radius, thickness, segments);
}

// 0: a card with a photo square and two text lines.
void DrawCardIcon(const IconPen& pen)
{
    Chain(pen, {{-7.5f, -6}, {7.5f, -6}, {7.5f, 6}, {-7.5f, 6}, {-7.5f, -6}}, 1.5f);
    Rect(pen, {-5, -3.5f}, 3.5f, 3.5f);
    Line(pen, {0, -2}, {5, -2}, 1.5f);
    Line(pen, {-5, 2.5f}, {5, 2.5f}, 1.5f);
}

// 1: a gauge, its arc of ten lines from the lower left over the top to the lower right, and the
// needle.
void DrawGaugeIcon(const IconPen& pen)
{
    const float start = 0.8f * pi, sweep = 1.4f * pi;
    Offset previous = PolarOffset(7.0f, start);
    for (int i = 1; i <= 10; ++i) {
        const float step = RoundToSingle(static_cast<float>(i) / 10.0f);
        const float angle = RoundToSingle(start + RoundToSingle(step * sweep));
        const Offset next = PolarOffset(7.0f, angle);
        Line(pen, previous, next, 1.5f);
        previous = next;
    }
    Line(pen, {0, 1}, {4.5f, -3.5f}, 1.6f);
}

// 2: a folded map.
void DrawMapIcon(const IconPen& pen)
{
    Chain(pen, {{-6.5f, -4}, {-2, -6}, {2, -4}, {6.5f, -6}, {6.5f, 4}, {2, 6}, {-2, 4}, {-6.5f, 6}, {-6.5f, -4}},
          1.5f);
    Line(pen, {-2, -6}, {-2, 4}, 1.2f);
    Line(pen, {2, -4}, {2, 6}, 1.2f);
}

// 3: a crosshair.
void DrawCrosshairIcon(const IconPen& pen)
{
    Ring(pen, {0, 0}, 5.5f, 1.4f, 16);
    Line(pen, {-8.5f, 0}, {-3.5f, 0}, 1.5f);
    Line(pen, {3.5f, 0}, {8.5f, 0}, 1.5f);
    Line(pen, {0, -8.5f}, {0, -3.5f}, 1.5f);
    Line(pen, {0, 3.5f}, {0, 8.5f}, 1.5f);
}

// 4: a dial with its hub and pointer.
void DrawDialIcon(const IconPen& pen)
{
    Ring(pen, {0, 0}, 7.0f, 1.5f, 16);
    Disc(pen, {0, 0}, 2.0f, 10);
    Line(pen, {0, 0}, {4.5f, -4.5f}, 1.5f);
}

// 5: a window with a title bar and one line of text.
void DrawWindowIcon(const IconPen& pen)
{
    Chain(pen, {{-7.5f, -5.5f}, {7.5f, -5.5f}, {7.5f, 5.5f}, {-7.5f, 5.5f}, {-7.5f, -5.5f}}, 1.5f);
    Line(pen, {-7.5f, -1.8f}, {7.5f, -1.8f}, 1.3f);
    Line(pen, {-4.5f, 1.5f}, {4.5f, 1.5f}, 1.3f);
}

// 6: blades of grass on the ground.
void DrawGrassIcon(const IconPen& pen)
{
    Line(pen, {-7, 6.5f}, {7, 6.5f}, 1.5f);
    Line(pen, {0, 6.5f}, {0.5f, -1.5f}, 1.5f);
    Line(pen, {0.5f, -1.5f}, {2.5f, -7}, 1.3f);
    Line(pen, {-2, 6.5f}, {-4, 0.5f}, 1.4f);
    Line(pen, {-4, 0.5f}, {-6.5f, -4.5f}, 1.2f);
    Line(pen, {2, 6.5f}, {4.5f, 1}, 1.4f);
    Line(pen, {4.5f, 1}, {7, -3.5f}, 1.2f);
}

// 7: a beacon light on its base, with three rays.
void DrawBeaconIcon(const IconPen& pen)
{
    Line(pen, {-7, 5.5f}, {7, 5.5f}, 1.5f);
    Chain(pen, {{-4.5f, -2}, {4.5f, -2}, {4.5f, 4.5f}, {-4.5f, 4.5f}, {-4.5f, -2}}, 1.3f);
    Ring(pen, {0, -2}, 4.5f, 1.3f, 12);
    Line(pen, {-6.5f, -5.5f}, {-4, -3.5f}, 1.3f);
    Line(pen, {0, -7.5f}, {0, -4.5f}, 1.3f);
    Line(pen, {6.5f, -5.5f}, {4, -3.5f}, 1.3f);
}

// 8: three sliders.
void DrawSlidersIcon(const IconPen& pen)
{
    Line(pen, {-7, -4.5f}, {7, -4.5f}, 1.4f);
    Disc(pen, {2.5f, -4.5f}, 2.2f, 8);
    Line(pen, {-7, 0}, {7, 0}, 1.4f);
    Disc(pen, {-2.5f, 0}, 2.2f, 8);
    Line(pen, {-7, 4.5f}, {7, 4.5f}, 1.4f);
    Disc(pen, {2.5f, 4.5f}, 2.2f, 8);
}

// 9: a car: roof, body, bumper and the road under it.
void DrawCarIcon(const IconPen& pen)
{
    Chain(pen, {{-5, -4}, {-3, -6.5f}, {3, -6.5f}, {5, -4}}, 1.3f);
    Chain(pen, {{-7, -4}, {7, -4}, {7, 0.8f}, {-7, 0.8f}, {-7, -4}}, 1.3f);
    Line(pen, {-6.5f, 3.8f}, {6.5f, 3.8f}, 1.8f);
    Line(pen, {-4.5f, 6.5f}, {4.5f, 6.5f}, 1.2f);
}

// 10: a monitor on its stand.
void DrawMonitorIcon(const IconPen& pen)
{
    Chain(pen, {{-7, -6}, {7, -6}, {7, 3.5f}, {-7, 3.5f}, {-7, -6}}, 1.4f);
    Rect(pen, {-1.2f, 3.5f}, 2.4f, 2.2f);
    Rect(pen, {-4, 5.7f}, 8, 1.3f);
}

using IconDrawer = void (*)(const IconPen& pen);

// By icon id; which rail rows use which id is in the sibling tables.
constexpr IconDrawer iconDrawers[modIconCount] = {
    DrawCardIcon,  DrawGaugeIcon,  DrawMapIcon,     DrawCrosshairIcon, DrawDialIcon,    DrawWindowIcon,
    DrawGrassIcon, DrawBeaconIcon, DrawSlidersIcon, DrawCarIcon,       DrawMonitorIcon,
};

}  // namespace

void DrawModIcon(IDirect3DDevice9* device, int32_t iconId, float cx, float cy, uint32_t color)
{
    if (device == nullptr || iconId < 0 || iconId >= modIconCount)
        return;
    iconDrawers[iconId](IconPen{device, cx, cy, color});
}

void DrawRing(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius, float thickness,
              int segments)
{
    if (device == nullptr || !(radius > 0.0f) || segments < 1)
        return;
    // Point i at angle i / segments × 2π, formed in float like FillCircle's rim.
    Offset previous = PolarOffset(radius, 0.0f);
    for (int i = 1; i <= segments; ++i) {
        const float step = RoundToSingle(static_cast<float>(i) / static_cast<float>(segments));
        const Offset next = PolarOffset(radius, RoundToSingle(step * twoPi));
        DrawLine(device, color, cx + previous.x, cy + previous.y, cx + next.x, cy + next.y, thickness);
        previous = next;
    }
}

// A list: a frame with three rows.
extern "C" void __cdecl DrawOwnModIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    if (device == nullptr)
        return;
    const IconPen pen{device, cx, cy, color};
    Chain(pen, {{-7, -5.5f}, {7, -5.5f}, {7, 5.5f}, {-7, 5.5f}, {-7, -5.5f}}, 1.4f);
    for (float y : {-2.0f, 0.5f, 3.0f})
        Line(pen, {-4.5f, y}, {4.5f, y}, 1.3f);
}

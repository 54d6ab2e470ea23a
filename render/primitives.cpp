/*
 * Turns shapes into coloured triangles. The fills and DrawLine compute their vertices on the stack
 * as a list, strip or fan and hand them to Submit, which adds them to the open batch or draws them
 * at once. Outlines are put together from DrawLine quads. Rounded fills and outlines share
 * ClampCornerRadius, CornersOf and ArcPoint, so both follow the same curve.
 */
#include "render/primitives.h"

#include "render/draw_batch.h"
#include "render/single_precision.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float pi = 3.14159265358979f;
constexpr float halfPi = 1.57079632679490f;
constexpr float threeHalvesPi = 4.71238898038469f;
constexpr float twoPi = 6.28318530717959f;
constexpr int cornerSteps = 6;  // a quarter circle in 6 segments, 7 points
constexpr int maxCircleSegments = 32;
constexpr UINT maxBatchedPrimitives = 32;  // the largest shape: a circle of 32 segments

struct Point {
    float x, y;
};

// Corners clockwise from the top right; each arc starts where the previous edge ends.
struct Corner {
    // Centre of the arc and its first angle in radians. Since y grows downwards, a growing angle
    // runs clockwise on the screen.
    float cx, cy, start;
};

// Depth 0 and reciprocal w 1: the position is already in pixels and needs no transform.
ColorVertex MakeVertex(float x, float y, uint32_t color) { return ColorVertex{x, y, 0.0f, 1.0f, color}; }

// The triangles of a strip or fan as a list, each with its vertices in the order the strip or
// fan gives them (every other strip triangle has its first two swapped, as the device does).
int ToTriangleList(D3DPRIMITIVETYPE type, UINT primitives, const ColorVertex* in, ColorVertex* out)
{
    // Two strip triangles over vertices 0 to 3 become 0 1 2 and 2 1 3; two fan triangles become 0
    // 1 2 and 0 2 3. A strip or fan must hold primitives + 2 vertices, a list three per triangle,
    // and out needs room for three per triangle in every case.
    int n = 0;
    for (UINT i = 0; i < primitives; ++i) {
        if (type == D3DPT_TRIANGLEFAN) {
            out[n++] = in[0];
            out[n++] = in[i + 1];
        } else if (type == D3DPT_TRIANGLESTRIP && i % 2 == 1) {
            out[n++] = in[i + 1];
            out[n++] = in[i];
        } else {
            out[n++] = in[type == D3DPT_TRIANGLELIST ? 3 * i : i];
            out[n++] = in[type == D3DPT_TRIANGLELIST ? 3 * i + 1 : i + 1];
        }
        out[n++] = in[type == D3DPT_TRIANGLELIST ? 3 * i + 2 : i + 2];
    }
    return n;
}

// Into the open batch when there is one, else one draw of its own.
void Submit(IDirect3DDevice9* device, D3DPRIMITIVETYPE type, UINT primitives, const ColorVertex* vertices)
{
    // The limit keeps the converted shape within list, 96 vertices at most. A larger shape, or one
    // the batch does not take, falls through to a draw of its own.
    if (IsBatchingOn(device) && primitives <= maxBatchedPrimitives) {
        ColorVertex list[3 * maxBatchedPrimitives];
        if (AppendTriangles(device, list, ToTriangleList(type, primitives, vertices, list)))
            return;
    }
    PrepareColorDraw(device);
    device->DrawPrimitiveUP(type, primitives, vertices, sizeof(ColorVertex));
}

// Point i of a quarter arc, in float throughout: the angle start + (i / 6) × π/2 is formed in
// float, its cosine and sine are taken in double and rounded to float, then scaled and moved.
Point ArcPoint(const Corner& corner, float r, int i)
{
    // Rounding every step keeps the points independent of the precision the registers hold. For
    // the top right corner, i = 0 gives the angle 3π/2 and the point (cx, cy - r) on the top edge;
    // i = 6 gives 2π and, but for rounding, (cx + r, cy) on the right edge.
    float step = RoundToSingle(static_cast<float>(i) / 6.0f);
    float angle = RoundToSingle(RoundToSingle(step * halfPi) + corner.start);
    float c = RoundToSingle(static_cast<float>(RoundToDouble(std::cos(static_cast<double>(angle)))));
    float s = RoundToSingle(static_cast<float>(RoundToDouble(std::sin(static_cast<double>(angle)))));
    return Point{RoundToSingle(corner.cx + RoundToSingle(r * c)), RoundToSingle(corner.cy + RoundToSingle(r * s))};
}

void CornersOf(float x, float y, float w, float h, float r, Corner (&out)[4])
{
    // Each centre lies r inside both edges. With x = 10, y = 20, w = 100, h = 40 and r = 8, the
    // top right centre is (102, 28) and its arc runs from (102, 20) to (110, 28). FillRoundRect
    // relies on this order to walk the rim without crossing it.
    out[0] = Corner{x + w - r, y + r, threeHalvesPi};  // top right
    out[1] = Corner{x + w - r, y + h - r, 0.0f};       // bottom right
    out[2] = Corner{x + r, y + h - r, halfPi};         // bottom left
    out[3] = Corner{x + r, y + r, pi};                 // top left
}

// A larger radius would make neighbouring arcs overlap: 100 by 40 with radius 30 gives 20. A
// negative radius passes through and is caught by the callers' test against 0.5.
float ClampCornerRadius(float w, float h, float radius) { return std::min(std::min(w * 0.5f, h * 0.5f), radius); }

void DrawCornerArc(IDirect3DDevice9* device, uint32_t color, const Corner& corner, float r, float thickness)
{
    // Each end point is reused as the next start, so the six chords share their points exactly.
    Point previous = ArcPoint(corner, r, 0);
    for (int i = 1; i <= cornerSteps; ++i) {
        Point next = ArcPoint(corner, r, i);
        DrawLine(device, color, previous.x, previous.y, next.x, next.y, thickness);
        previous = next;
    }
}

}  // namespace

void FillTriangle(IDirect3DDevice9* device, uint32_t color, float x1, float y1, float x2, float y2, float x3, float y3)
{
    if (device == nullptr)
        return;
    ColorVertex list[3] = {MakeVertex(x1, y1, color), MakeVertex(x2, y2, color), MakeVertex(x3, y3, color)};
    Submit(device, D3DPT_TRIANGLELIST, 1, list);
}

void FillRect(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h)
{
    if (device == nullptr || w <= 0.0f || h <= 0.0f)
        return;
    // Top left, top right, bottom left, bottom right: the strip's two triangles share the diagonal
    // between the middle two.
    ColorVertex strip[4] = {MakeVertex(x, y, color), MakeVertex(x + w, y, color), MakeVertex(x, y + h, color),
                            MakeVertex(x + w, y + h, color)};
    Submit(device, D3DPT_TRIANGLESTRIP, 2, strip);
}

void DrawLine(IDirect3DDevice9* device, uint32_t color, float x1, float y1, float x2, float y2, float thickness)
{
    if (device == nullptr)
        return;
    float dx = x2 - x1;
    float dy = y2 - y1;
    float len = std::sqrt(dx * dx + dy * dy);
    // So short a segment has no usable direction, and a zero length would divide by zero below.
    // The straight edges of a fully rounded outline, such as 40 by 40 with radius 20, have no
    // length and end here.
    if (len < 0.001f)
        return;
    float half = thickness * 0.5f;
    // The segment's direction turned by a quarter and scaled to half the thickness. From (0, 10)
    // to (50, 10) with thickness 2 the offset is (0, 1), so the quad covers y from 9 to 11.
    float nx = -dy / len * half;
    float ny = dx / len * half;
    ColorVertex strip[4] = {MakeVertex(x1 + nx, y1 + ny, color), MakeVertex(x1 - nx, y1 - ny, color),
                            MakeVertex(x2 + nx, y2 + ny, color), MakeVertex(x2 - nx, y2 - ny, color)};
    Submit(device, D3DPT_TRIANGLESTRIP, 2, strip);
}

void DrawRectOutline(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float thickness)
{
    // Sizes are not checked here: DrawLine drops a null device and edges without length, and a
    // negative w or h outlines the mirrored rectangle.
    DrawLine(device, color, x, y, x + w, y, thickness);
    DrawLine(device, color, x + w, y, x + w, y + h, thickness);
    DrawLine(device, color, x + w, y + h, x, y + h, thickness);
    DrawLine(device, color, x, y + h, x, y, thickness);
}

void FillRoundRect(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float radius)
{
    if (device == nullptr || w <= 0.0f || h <= 0.0f)
        return;
    float r = ClampCornerRadius(w, h, radius);
    if (r <= 0.5f) {
        FillRect(device, color, x, y, w, h);
        return;
    }
    // A fan around the centre: 4 corners of 7 points, then vertex 1 again to close it.
    ColorVertex fan[30];
    fan[0] = MakeVertex(x + w * 0.5f, y + h * 0.5f, color);
    Corner corners[4];
    CornersOf(x, y, w, h, r, corners);
    int count = 1;
    for (const Corner& corner : corners) {
        for (int i = 0; i <= cornerSteps; ++i) {
            Point p = ArcPoint(corner, r, i);
            fan[count++] = MakeVertex(p.x, p.y, color);
        }
    }
    fan[count] = fan[1];
    // 28 rim points make 28 triangles: six in each corner and four that reach across the straight
    // edges between corners. That stays under maxBatchedPrimitives, so the shape can join a batch.
    Submit(device, D3DPT_TRIANGLEFAN, 28, fan);
}

void DrawRoundRectOutline(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float radius,
                          float thickness)
{
    if (device == nullptr || w <= 0.0f || h <= 0.0f)
        return;
    float r = ClampCornerRadius(w, h, radius);
    if (r <= 0.5f) {
        DrawRectOutline(device, color, x, y, w, h, thickness);
        return;
    }
    // The straight edges stop r short of each corner, where the arcs take over: with w = 100 and r
    // = 8 the top one runs from x + 8 to x + 92.
    DrawLine(device, color, x + r, y, x + w - r, y, thickness);
    DrawLine(device, color, x + w, y + r, x + w, y + h - r, thickness);
    DrawLine(device, color, x + w - r, y + h, x + r, y + h, thickness);
    DrawLine(device, color, x, y + h - r, x, y + r, thickness);
    Corner corners[4];
    CornersOf(x, y, w, h, r, corners);
    for (const Corner& corner : corners)
        DrawCornerArc(device, color, corner, r, thickness);
}

void FillCircle(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius, int segments)
{
    if (device == nullptr || radius <= 0.0f || segments < 1)
        return;
    // The cap also bounds fan: the centre and 33 rim points for 32 segments. One or two segments
    // pass the test above but enclose no area.
    int n = std::min(segments, maxCircleSegments);
    ColorVertex fan[maxCircleSegments + 2];
    fan[0] = MakeVertex(cx, cy, color);
    for (int i = 0; i <= n; ++i) {
        // i = n comes back to the full turn and closes the rim. With n = 32, i = 8 gives π/2, the
        // lowest point of the circle.
        float angle = RoundToSingle(RoundToSingle(static_cast<float>(i) / static_cast<float>(n)) * twoPi);
        float c = RoundToSingle(static_cast<float>(std::cos(static_cast<double>(angle))));
        float s = RoundToSingle(static_cast<float>(std::sin(static_cast<double>(angle))));
        fan[i + 1] = MakeVertex(cx + radius * c, cy + radius * s, color);
    }
    Submit(device, D3DPT_TRIANGLEFAN, static_cast<UINT>(n), fan);
}

void FillStar(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius)
{
    if (device == nullptr || radius <= 0.0f)
        return;
    // The ten corners at fixed angles (from the top, clockwise), outer and inner in turn.
    static const float unitX[10] = {0.0f,  0.2469f, 0.9511f, 0.3994f,  0.5878f,
                                    0.0f, -0.5878f, -0.3994f, -0.9511f, -0.2469f};
    // y grows downwards, so -1 is the upper tip and 0.42 the inner corner straight below the
    // centre.
    static const float unitY[10] = {-1.0f,  -0.3398f, -0.3090f, 0.1298f, 0.8090f,
                                    0.42f,  0.8090f,  0.1298f, -0.3090f, -0.3398f};
    ColorVertex fan[12];
    // The star is not convex, but each corner can be reached from the centre in a straight line,
    // so one fan fills it. The index modulo 10 repeats the first corner as the twelfth vertex to
    // close it.
    fan[0] = MakeVertex(cx, cy, color);
    for (int i = 0; i <= 10; ++i)
        fan[i + 1] = MakeVertex(cx + radius * unitX[i % 10], cy + radius * unitY[i % 10], color);
    Submit(device, D3DPT_TRIANGLEFAN, 10, fan);
}

uint32_t ScaleAlpha(uint32_t color, float factor)
{
    float f = factor > 1.0f ? 1.0f : (factor < 0.0f ? 0.0f : factor);
    // Adding 0.5 rounds to the nearest step: alpha 255 at factor 0.5 gives 127.5, then 128.
    int alpha = static_cast<int>(static_cast<float>(color >> 24) * f + 0.5f);
    alpha = std::clamp(alpha, 0, 255);
    return (static_cast<uint32_t>(alpha) << 24) | (color & 0x00FFFFFFu);
}

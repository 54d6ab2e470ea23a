// The rail's icons on the recording device: what each icon draws, the ring, the gauge's arc, the
// plug-in's own icon called as the siblings call it; one icon's pixels on a real device.
#include "rail/mod_icons.h"

#include "fakes/recording_device.h"
#include "family/mod_info.h"
#include "recorded_draws.h"
#include "support/real_device.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Opaque: the top byte is alpha FF, and the rest is the 0x22C55E that the device test reads back
// from the frame.
constexpr uint32_t green = 0xFF22C55E;
constexpr float cx = 200, cy = 100;
constexpr double pi = 3.14159265358979323846;

// One primitive of an icon, as offsets from its centre.
struct Shape {
    // ExpectShape picks its checks by this kind, so the five floats below mean something different
    // for each.
    enum Kind { Line, Rect, Disc } kind;
    float a, b, c, d, e;  // line: x1 y1 x2 y2 thickness; rect: x y w h; disc: x y radius segments
};
Shape L(double x1, double y1, double x2, double y2, float thickness)
{
    return {Shape::Line, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2), thickness};
}
Shape R(float x, float y, float w, float h) { return {Shape::Rect, x, y, w, h, 0}; }
// The segment count travels as a float in d, and ExpectShape casts it back to compare it with the
// fan's triangle count. e is left out and so is zero.
Shape D(float x, float y, float radius, int segments) { return {Shape::Disc, x, y, radius, static_cast<float>(segments), 0}; }

// A point on the circle of radius r around the icon's centre.
float PolarX(double r, double angle) { return static_cast<float>(r * std::cos(angle)); }
// Screen y grows downwards, so angles run clockwise as seen: 0.5 pi is below the centre and 1.5 pi
// above it.
float PolarY(double r, double angle) { return static_cast<float>(r * std::sin(angle)); }

// A line quad: the middles of its end edges and its width.
struct Segment {
    float x1, y1, x2, y2, thickness;
};
// Relies on the strip's vertex order: v[0] and v[1] are the two corners at the line's start, v[2]
// and v[3] those at its end. Averaging each pair gives back the end points, and the distance
// between the first two is the thickness. It reads four vertices without a check, so the draw must
// be known to be a line quad.
Segment SegmentOf(const RecordedDraw& draw)
{
    const std::vector<ColorVertex>& v = draw.vertices;
    return {(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2, (v[2].x + v[3].x) / 2, (v[2].y + v[3].y) / 2,
            std::hypot(v[0].x - v[1].x, v[0].y - v[1].y)};
}

// Compares one recorded draw with a shape whose offsets are moved to the centre (ox, oy). A failed
// ASSERT leaves only this helper, not the calling test; it keeps the vertex reads below from
// running on a draw of another kind.
void ExpectShape(const RecordedDraw& draw, const Shape& s, float ox, float oy)
{
    const std::vector<ColorVertex>& v = draw.vertices;
    switch (s.kind) {
    case Shape::Line: {
        ASSERT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
        ASSERT_EQ(v.size(), 4u);
        const Segment seg = SegmentOf(draw);
        EXPECT_NEAR(seg.x1, ox + s.a, 1e-3);
        EXPECT_NEAR(seg.y1, oy + s.b, 1e-3);
        EXPECT_NEAR(seg.x2, ox + s.c, 1e-3);
        EXPECT_NEAR(seg.y2, oy + s.d, 1e-3);
        EXPECT_NEAR(seg.thickness, s.e, 1e-3);
        break;
    }
    case Shape::Rect:
        ASSERT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
        ASSERT_EQ(v.size(), 4u);
        // v[0] is the top-left corner and v[3] the bottom-right one; as opposite corners they fix
        // both place and size.
        EXPECT_NEAR(v[0].x, ox + s.a, 1e-4);
        EXPECT_NEAR(v[0].y, oy + s.b, 1e-4);
        EXPECT_NEAR(v[3].x, ox + s.a + s.c, 1e-4);
        EXPECT_NEAR(v[3].y, oy + s.b + s.d, 1e-4);
        break;
    case Shape::Disc:
        ASSERT_EQ(draw.type, D3DPT_TRIANGLEFAN);
        // A fan has one triangle per segment. Its first vertex is the centre and its second the
        // rim point at angle 0, one radius to the right, so v[1].x gives the radius.
        EXPECT_EQ(draw.primitives, static_cast<UINT>(s.d));
        EXPECT_NEAR(v[0].x, ox + s.a, 1e-4);
        EXPECT_NEAR(v[0].y, oy + s.b, 1e-4);
        EXPECT_NEAR(v[1].x, ox + s.a + s.c, 1e-4);
        EXPECT_NEAR(v[1].y, oy + s.b, 1e-4);
        break;
    }
}

TEST(ModIcons, UnknownIdsDrawNothing)
{
    // 11 is the first id past the last icon, 10; the extremes would show an id used in a lookup
    // without a range check on both sides.
    for (int32_t id : {11, 12, -1, INT_MIN, INT_MAX}) {
        RecordingDevice device;
        DrawModIcon(&device, id, cx, cy, green);
        EXPECT_TRUE(device.calls.empty()) << id;
    }
    // There is nothing to compare here: the call passes by returning without touching the null
    // device.
    DrawModIcon(nullptr, 3, cx, cy, green);
}

TEST(ModIcons, EachIconDrawsItsPrimitivesInOrder)
{
    // The gauge's arc starts at 0.8 pi (144 degrees, lower left) and goes on by 0.14 pi a segment;
    // a ring of 16 segments goes on by 2 pi / 16 = pi / 8.
    const double sweepStart = 0.8 * pi, firstArcStep = 0.8 * pi + 0.14 * pi, ringStep = pi / 8;
    const struct Case {
        int32_t id;
        size_t draws;  // lines, rectangles, discs and ring segments
        Shape first, last;
    } cases[] = {
        {0, 7, L(-7.5, -6, 7.5, -6, 1.5f), L(-5, 2.5, 5, 2.5, 1.5f)},
        {1, 11, L(PolarX(7, sweepStart), PolarY(7, sweepStart), PolarX(7, firstArcStep), PolarY(7, firstArcStep), 1.5f),
         L(0, 1, 4.5, -3.5, 1.6f)},
        {2, 10, L(-6.5, -4, -2, -6, 1.5f), L(2, -4, 2, 6, 1.2f)},
        {3, 20, L(5.5, 0, PolarX(5.5, ringStep), PolarY(5.5, ringStep), 1.4f), L(0, 3.5, 0, 8.5, 1.5f)},
        {4, 18, L(7, 0, PolarX(7, ringStep), PolarY(7, ringStep), 1.5f), L(0, 0, 4.5, -4.5, 1.5f)},
        {5, 6, L(-7.5, -5.5, 7.5, -5.5, 1.5f), L(-4.5, 1.5, 4.5, 1.5, 1.3f)},
        {6, 7, L(-7, 6.5, 7, 6.5, 1.5f), L(4.5, 1, 7, -3.5, 1.2f)},
        {7, 20, L(-7, 5.5, 7, 5.5, 1.5f), L(6.5, -5.5, 4, -3.5, 1.3f)},
        {8, 6, L(-7, -4.5, 7, -4.5, 1.4f), D(2.5f, 4.5f, 2.2f, 8)},
        {9, 9, L(-5, -4, -3, -6.5, 1.3f), L(-4.5, 6.5, 4.5, 6.5, 1.2f)},
        {10, 6, L(-7, -6, 7, -6, 1.4f), R(-4, 5.7f, 8, 1.3f)},
    };
    // The count, the first draw and the last are compared exactly; the draws between are held only
    // to the colour and the 10 px bound. Adding or reordering primitives in an icon therefore
    // means updating its row. Icon 4, for example, has 16 ring segments, the hub and the pointer:
    // 18 draws.
    for (const Case& c : cases) {
        SCOPED_TRACE("icon " + std::to_string(c.id));
        RecordingDevice device;
        DrawModIcon(&device, c.id, cx, cy, green);
        const std::vector<RecordedDraw> draws = RecordedDraws(device);
        ASSERT_EQ(draws.size(), c.draws);
        ExpectShape(draws.front(), c.first, cx, cy);
        ExpectShape(draws.back(), c.last, cx, cy);
        // One colour, and the same pixel size whatever the UI scale: nothing beyond 10 px.
        for (const RecordedDraw& draw : draws) {
            for (const ColorVertex& v : draw.vertices) {
                EXPECT_EQ(v.diffuse, green);
                EXPECT_LE(std::fabs(v.x - cx), 10.0f);
                EXPECT_LE(std::fabs(v.y - cy), 10.0f);
            }
        }
    }
}

TEST(ModIcons, GaugeArcRunsFromTheLowerLeftOverTheTopToTheLowerRight)
{
    RecordingDevice device;
    DrawModIcon(&device, 1, cx, cy, green);
    const std::vector<RecordedDraw> draws = RecordedDraws(device);
    ASSERT_EQ(draws.size(), 11u);
    // Ten segments of 0.14 pi sweep 1.4 pi. The fifth, draws[4], ends at 0.8 pi + 5 * 0.14 pi =
    // 1.5 pi, straight up; the tenth ends at 2.2 pi, the mirror image of the start: 7 * cos(0.2
    // pi) = 5.663 across and 7 * sin(0.2 pi) = 4.115 down. draws[10] is the needle.
    const Segment first = SegmentOf(draws[0]), top = SegmentOf(draws[4]), last = SegmentOf(draws[9]);
    EXPECT_NEAR(first.x1, cx - 5.663f, 1e-3);
    EXPECT_NEAR(first.y1, cy + 4.115f, 1e-3);
    EXPECT_NEAR(top.x2, cx, 1e-3);
    EXPECT_NEAR(top.y2, cy - 7, 1e-3);
    EXPECT_NEAR(last.x2, cx + 5.663f, 1e-3);
    EXPECT_NEAR(last.y2, cy + 4.115f, 1e-3);
    for (size_t i = 0; i < 10; ++i) {
        const Segment s = SegmentOf(draws[i]);
        // Checking the end points is enough: each later segment must start where the one before
        // ended, and the first start is checked above.
        EXPECT_NEAR(std::hypot(s.x2 - cx, s.y2 - cy), 7.0f, 1e-3) << i;
        EXPECT_NEAR(s.thickness, 1.5f, 1e-3) << i;
        if (i > 0) {
            const Segment previous = SegmentOf(draws[i - 1]);
            EXPECT_NEAR(s.x1, previous.x2, 1e-4) << "joined " << i;
            EXPECT_NEAR(s.y1, previous.y2, 1e-4) << "joined " << i;
        }
    }
}

TEST(ModIcons, RingIsOneLineQuadPerSegment)
{
    RecordingDevice device;
    DrawRing(&device, green, 50, 60, 10, 2, 16);
    const std::vector<RecordedDraw> draws = RecordedDraws(device);
    ASSERT_EQ(draws.size(), 16u);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i));
        // The last segment's a1 is 2 pi, so the ring closes on its starting point.
        const double a0 = 2 * pi * i / 16, a1 = 2 * pi * (i + 1) / 16;
        const double x1 = 50 + 10 * std::cos(a0), y1 = 60 + 10 * std::sin(a0);
        const double x2 = 50 + 10 * std::cos(a1), y2 = 60 + 10 * std::sin(a1);
        const double length = std::hypot(x2 - x1, y2 - y1);
        // The unit normal of the segment. For segment 0, from (60, 60) to about (59.24, 63.83), it
        // is about (-0.98, -0.20), which points to the ring's inside, so the inner corner of each
        // end comes first in the strip.
        const double nx = -(y2 - y1) / length, ny = (x2 - x1) / length;  // × thickness / 2 = 1
        ASSERT_EQ(draws[i].type, D3DPT_TRIANGLESTRIP);
        ASSERT_EQ(draws[i].primitives, 2u);
        const std::vector<ColorVertex>& v = draws[i].vertices;
        const double expected[4][2] = {{x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(v[k].x, expected[k][0], 1e-4) << k;
            EXPECT_NEAR(v[k].y, expected[k][1], 1e-4) << k;
            EXPECT_EQ(v[k].diffuse, green);
        }
    }
    EXPECT_FLOAT_EQ(SegmentOf(draws[0]).x1, 60.0f) << "the first segment starts at (cx + radius, cy)";
    EXPECT_FLOAT_EQ(SegmentOf(draws[0]).y1, 60.0f);

    const struct Case {
        const char* what;
        IDirect3DDevice9* device;
        float radius;
        int segments;
    } nothing[] = {
        {"radius 0", &device, 0, 16},
        {"negative radius", &device, -3, 16},
        {"no segments", &device, 10, 0},
        {"no device", nullptr, 10, 16},
    };
    for (const Case& c : nothing) {
        // The device still holds the calls of the ring above, so it is emptied before each case.
        device.calls.clear();
        DrawRing(c.device, green, 50, 60, c.radius, 2, c.segments);
        EXPECT_TRUE(device.calls.empty()) << c.what;
    }
}

TEST(ModIcons, OwnIconThroughTheSiblingsCdeclPointer)
{
    RecordingDevice device;
    // The type of the record's drawIcon field, through which sibling rails call it; not inlined.
    volatile ModDrawIconFn draw = DrawOwnModIcon;
    // The centre lies between pixels, so an icon that rounded its position would miss the expected
    // corners; the colour differs from the other tests' green to show that the argument is used.
    draw(&device, 200.5f, 100.25f, 0xFF123456);
    const std::vector<RecordedDraw> draws = RecordedDraws(device);
    ASSERT_EQ(draws.size(), 7u);
    // The frame runs clockwise from the top left, each side starting where the last ended, then
    // come three bars 2.5 px apart.
    const Shape expected[] = {
        L(-7, -5.5, 7, -5.5, 1.4f), L(7, -5.5, 7, 5.5, 1.4f), L(7, 5.5, -7, 5.5, 1.4f), L(-7, 5.5, -7, -5.5, 1.4f),
        L(-4.5, -2, 4.5, -2, 1.3f), L(-4.5, 0.5, 4.5, 0.5, 1.3f), L(-4.5, 3, 4.5, 3, 1.3f),
    };
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ExpectShape(draws[i], expected[i], 200.5f, 100.25f);
        EXPECT_EQ(draws[i].Color(), 0xFF123456u);
    }
    draw(nullptr, 0, 0, 0);
}

using namespace real_device;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ModIconsOnDevice : public RealDeviceTest {};

TEST_F(ModIconsOnDevice, DialIconIsDrawnInItsColour)
{
    // Icon 4 at (100, 100): hub of radius 2, ring of radius 7 and 1.5 thick, pointer to the upper right.
    const Image image = Render(Device(), [](IDirect3DDevice9* d) { DrawModIcon(d, 4, 100, 100, green); });
    ASSERT_EQ(image.width, frameWidth);
    EXPECT_EQ(image.At(100, 100), 0x22C55Eu) << "hub";
    // Off the ring's joints at (107, 100) and (93, 100), where the square ends of two segments
    // meet in a point that neither covers.
    EXPECT_EQ(image.At(107, 101), 0x22C55Eu) << "ring, right";
    EXPECT_EQ(image.At(93, 99), 0x22C55Eu) << "ring, left";
    // Four pixels from the centre: past the hub's radius of 2 and short of the ring's inner edge
    // at 7 - 0.75 = 6.25.
    EXPECT_EQ(image.At(96, 100), black) << "between hub and ring";
    // Twelve pixels out, well past the ring's outer edge at 7.75.
    EXPECT_EQ(image.At(112, 100), black) << "outside";
}

}  // namespace

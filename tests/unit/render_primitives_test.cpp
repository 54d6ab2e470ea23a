/*
 * Runs the drawing functions against a RecordingDevice, which logs the device calls instead of
 * drawing, and checks the logged states, primitive types and vertices. VerticesOf turns a logged
 * draw back into ColorVertex values, and ExpectVertex and ExpectSegment compare these with screen
 * coordinates, where y grows downwards. Rectangles and lines arrive as four-vertex strips, circles
 * and rounded rectangles as fans, and outlines as one line quad per segment. A test creates its
 * own device for each shape it inspects, so the call counts start from zero.
 */
#include "render/primitives.h"

#include "fakes/recording_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t red = 0xFFFF0000;

std::vector<ColorVertex> VerticesOf(const DeviceCall& call) { return RecordingDevice::VerticesOf<ColorVertex>(call); }

// The volatile store forces the value down to float precision. On x87 an intermediate result may
// otherwise keep extra bits, and the exact comparisons would fail.
float Single(float value)
{
    volatile float stored = value;
    return stored;
}

// Point i of a quarter arc exactly as the game-side formula builds it: the angle in float,
// cosine and sine in double rounded to float, then r × cos and the centre added in float.
ColorVertex ArcVertex(float cx, float cy, float r, float start, int i)
{
    float angle = Single(Single(Single(static_cast<float>(i) / 6.0f) * 1.57079632679490f) + start);
    volatile double c = std::cos(static_cast<double>(angle));
    volatile double s = std::sin(static_cast<double>(angle));
    float x = Single(cx + Single(r * Single(static_cast<float>(c))));
    float y = Single(cy + Single(r * Single(static_cast<float>(s))));
    return ColorVertex{x, y, 0.0f, 1.0f, red};
}

void ExpectVertex(const ColorVertex& v, float x, float y, const char* what)
{
    // Allows for rounding in square roots, sines and sums; tests that need exact coordinates
    // compare them directly.
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
}

// The centre line of a line quad: midpoints of its two end edges.
void ExpectSegment(const DeviceCall& draw, float x1, float y1, float x2, float y2, const char* what)
{
    // Vertices 0 and 1 lie across the start of the line and 2 and 3 across its end, so the
    // midpoints give the segment whatever its thickness: (0, 1) and (0, -1) give (0, 0). A failed
    // ASSERT_EQ leaves only this helper, and the calling test goes on.
    std::vector<ColorVertex> v = VerticesOf(draw);
    ASSERT_EQ(v.size(), 4u) << what;
    ExpectVertex(ColorVertex{(v[0].x + v[1].x) / 2, (v[0].y + v[1].y) / 2, 0, 1, 0}, x1, y1, what);
    ExpectVertex(ColorVertex{(v[2].x + v[3].x) / 2, (v[2].y + v[3].y) / 2, 0, 1, 0}, x2, y2, what);
}

// The states must be set for each draw because the device is shared with other drawing code, which
// may have left a texture or other stage settings active. They turn the texture off and take both
// colour and alpha from the vertex.
TEST(Primitives, EveryDrawIsPrecededByTheColourStatesInOrder)
{
    RecordingDevice device;
    FillRect(&device, red, 10, 20, 30, 40);

    ASSERT_EQ(device.calls.size(), 7u);
    struct Expected {
        const char* method;
        std::vector<uint32_t> args;
    } expected[] = {
        {"SetTexture", {0, 0}},
        {"SetTextureStageState", {0, D3DTSS_COLOROP, D3DTOP_SELECTARG1}},
        {"SetTextureStageState", {0, D3DTSS_COLORARG1, D3DTA_DIFFUSE}},
        {"SetTextureStageState", {0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1}},
        {"SetTextureStageState", {0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE}},
        {"SetFVF", {0x44}},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(device.calls[i].method, expected[i].method) << i;
        EXPECT_EQ(device.calls[i].args, expected[i].args) << i;
    }
    const DeviceCall& draw = device.calls[6];
    EXPECT_EQ(draw.method, "DrawPrimitiveUP");
    EXPECT_EQ(draw.args[0], static_cast<uint32_t>(D3DPT_TRIANGLESTRIP));
    EXPECT_EQ(draw.args[1], 2u);
    // The vertex stride: four floats and a 32-bit colour, 5 × 4 bytes.
    EXPECT_EQ(draw.args[3], 20u);
}

TEST(Primitives, FillRectSubmitsAStripOfTheFourCorners)
{
    RecordingDevice device;
    FillRect(&device, 0x80123456, 10.5f, 20, 30, 40);

    std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 1u);
    std::vector<ColorVertex> v = VerticesOf(draws[0]);
    ASSERT_EQ(v.size(), 4u);
    // Top left, top right, bottom left, bottom right: in this order a strip forms two triangles
    // that share a diagonal. The width and height are added to the corner, 10.5 + 30 = 40.5 and 20
    // + 40 = 60, and these sums are exact in float.
    const float corners[4][2] = {{10.5f, 20}, {40.5f, 20}, {10.5f, 60}, {40.5f, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, corners[i][0]) << i;
        EXPECT_EQ(v[i].y, corners[i][1]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        EXPECT_EQ(v[i].diffuse, 0x80123456u);
    }
}

// The size check has to come before the colour states, since the log must stay empty, not just
// free of draws. The short line is 0.0005 long, below the limit of 0.001.
TEST(Primitives, DegenerateShapesIssueNoDeviceCall)
{
    struct Case {
        const char* name;
        std::function<void(IDirect3DDevice9*)> draw;
    } cases[] = {
        {"FillRect w 0", [](IDirect3DDevice9* d) { FillRect(d, red, 0, 0, 0, 10); }},
        {"FillRect h -1", [](IDirect3DDevice9* d) { FillRect(d, red, 0, 0, 10, -1); }},
        {"DrawLine of length 0", [](IDirect3DDevice9* d) { DrawLine(d, red, 10, 10, 10, 10, 2); }},
        {"DrawLine shorter than 0.001", [](IDirect3DDevice9* d) { DrawLine(d, red, 10, 10, 10.0005f, 10, 2); }},
        {"FillRoundRect w 0", [](IDirect3DDevice9* d) { FillRoundRect(d, red, 0, 0, 0, 10, 4); }},
        {"FillRoundRect h -5", [](IDirect3DDevice9* d) { FillRoundRect(d, red, 0, 0, 10, -5, 4); }},
        {"DrawRoundRectOutline h 0", [](IDirect3DDevice9* d) { DrawRoundRectOutline(d, red, 0, 0, 10, 0, 4, 1); }},
        {"FillCircle radius 0", [](IDirect3DDevice9* d) { FillCircle(d, red, 5, 5, 0, 16); }},
        {"FillCircle 0 segments", [](IDirect3DDevice9* d) { FillCircle(d, red, 5, 5, 4, 0); }},
    };
    for (const Case& c : cases) {
        RecordingDevice device;
        c.draw(&device);
        EXPECT_TRUE(device.calls.empty()) << c.name;
        c.draw(nullptr);  // no device: nothing, and no crash
    }
    // These shapes have valid sizes, so only the check for a missing device can stop them.
    DrawRectOutline(nullptr, red, 0, 0, 10, 10, 1);
    FillRoundRect(nullptr, red, 0, 0, 10, 10, 4);
    DrawRoundRectOutline(nullptr, red, 0, 0, 10, 10, 4, 1);
}

// The corners lie half the thickness to either side, along the direction turned by a quarter: for
// (0, 0) to (0, 10) with thickness 2 the direction (0, 1) gives the offset (-1, 0), so the first
// vertex is (-1, 0) and the second (1, 0). Reversing a line swaps the two sides, as the third case
// shows.
TEST(Primitives, LineIsAQuadCentredOnTheSegment)
{
    struct Case {
        float x1, y1, x2, y2, thickness;
        float expected[4][2];
    } cases[] = {
        {0, 0, 10, 0, 2, {{0, 1}, {0, -1}, {10, 1}, {10, -1}}},
        {0, 0, 0, 10, 2, {{-1, 0}, {1, 0}, {-1, 10}, {1, 10}}},
        {5, 5, 1, 5, 4, {{5, 3}, {5, 7}, {1, 3}, {1, 7}}},
    };
    for (const Case& c : cases) {
        RecordingDevice device;
        DrawLine(&device, red, c.x1, c.y1, c.x2, c.y2, c.thickness);
        std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[0], static_cast<uint32_t>(D3DPT_TRIANGLESTRIP));
        EXPECT_EQ(draws[0].args[1], 2u);
        std::vector<ColorVertex> v = VerticesOf(draws[0]);
        for (int i = 0; i < 4; ++i)
            ExpectVertex(v[i], c.expected[i][0], c.expected[i][1], "line vertex");
    }
}

// The sides run clockwise, each one starting where the one before it ended.
TEST(Primitives, RectOutlineDrawsTopRightBottomLeft)
{
    RecordingDevice device;
    DrawRectOutline(&device, red, 10, 20, 30, 40, 2);
    std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 4u);
    ExpectSegment(draws[0], 10, 20, 40, 20, "top");
    ExpectSegment(draws[1], 40, 20, 40, 60, "right");
    ExpectSegment(draws[2], 40, 60, 10, 60, "bottom");
    ExpectSegment(draws[3], 10, 60, 10, 20, "left");
    // Half the thickness outside: the top quad spans y 19..21.
    std::vector<ColorVertex> top = VerticesOf(draws[0]);
    EXPECT_NEAR(std::min(top[0].y, top[1].y), 19.0f, 1e-5f);
    EXPECT_NEAR(std::max(top[0].y, top[1].y), 21.0f, 1e-5f);
}

// The 30 vertices are the centre, four corners of seven points each and a repeat of the first rim
// point; a fan of 30 vertices has 28 triangles. Corner k starts at index 1 + 7k, so 1, 8, 15 and
// 22.
TEST(Primitives, RoundRectIsAClosedFanOf30VerticesWithClampedRadius)
{
    RecordingDevice device;
    FillRoundRect(&device, red, 10, 20, 100, 20, 50);  // radius clamps to h / 2 = 10

    std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[0], static_cast<uint32_t>(D3DPT_TRIANGLEFAN));
    EXPECT_EQ(draws[0].args[1], 28u);
    std::vector<ColorVertex> v = VerticesOf(draws[0]);
    ASSERT_EQ(v.size(), 30u);
    ExpectVertex(v[0], 60, 30, "centre");
    ExpectVertex(v[1], 100, 20, "top edge next to the top-right corner");
    ExpectVertex(v[7], 110, 30, "end of the top-right corner");
    // Equal to vertex 7 because the radius is half the height, which leaves no straight piece
    // between the two right-hand corners.
    ExpectVertex(v[8], 110, 30, "start of the bottom-right corner");
    ExpectVertex(v[14], 100, 40, "end of the bottom-right corner");
    ExpectVertex(v[15], 20, 40, "start of the bottom-left corner");
    ExpectVertex(v[22], 10, 30, "start of the top-left corner");
    ExpectVertex(v[28], 20, 20, "end of the top-left corner");
    // Compared exactly: a closing point that was computed anew and differed slightly could leave a
    // gap in the shape.
    EXPECT_EQ(v[29].x, v[1].x);
    EXPECT_EQ(v[29].y, v[1].y);
    for (const ColorVertex& vertex : v)
        EXPECT_EQ(vertex.diffuse, red);
}

TEST(Primitives, RoundRectCornerPointsFollowTheSinglePrecisionAngles)
{
    // Integral sizes keep the corner centres exact, so every arc point can be compared bit for
    // bit. An angle formed in double lands a few float steps away at the corner ends (for
    // example 2π − ε instead of the float sum 3π/2 + π/2 at the end of the top-right corner).
    RecordingDevice device;
    FillRoundRect(&device, red, 10, 20, 100, 40, 10);
    std::vector<ColorVertex> v = VerticesOf(device.CallsTo("DrawPrimitiveUP").at(0));
    ASSERT_EQ(v.size(), 30u);
    // Centre x, centre y and start angle of each corner, in the order top right, bottom right,
    // bottom left, top left. The rectangle spans 10 to 110 and 20 to 60, so the centres lie 10
    // inside its edges.
    const float centres[4][3] = {{100, 30, 4.71238898038469f}, {100, 50, 0.0f}, {20, 50, 1.57079632679490f},
                                 {20, 30, 3.14159265358979f}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 6; ++i) {
            ColorVertex expected = ArcVertex(centres[corner][0], centres[corner][1], 10, centres[corner][2], i);
            // The 1 skips the centre vertex; point 3 of corner 2 is vertex 1 + 14 + 3 = 18.
            const ColorVertex& got = v[1 + corner * 7 + i];
            EXPECT_EQ(got.x, expected.x) << "corner " << corner << " point " << i;
            EXPECT_EQ(got.y, expected.y) << "corner " << corner << " point " << i;
        }
    }
}

// The limit applies to the radius after clamping: 8 on a 1 × 1 shape becomes 0.5 and so counts as
// square. The whole call log is compared, including the vertex bytes, so the fallback has to give
// the same result as the square function.
TEST(Primitives, RoundShapesFallBackToSquareOnesAtHalfAPixel)
{
    struct Case {
        const char* name;
        std::function<void(IDirect3DDevice9*)> round, square;
    } cases[] = {
        {"fill, radius 0.5", [](IDirect3DDevice9* d) { FillRoundRect(d, red, 1, 2, 30, 40, 0.5f); },
         [](IDirect3DDevice9* d) { FillRect(d, red, 1, 2, 30, 40); }},
        {"fill, 1 x 1 clamps to 0.5", [](IDirect3DDevice9* d) { FillRoundRect(d, red, 1, 2, 1, 1, 8); },
         [](IDirect3DDevice9* d) { FillRect(d, red, 1, 2, 1, 1); }},
        {"outline, 1 x 1 clamps to 0.5", [](IDirect3DDevice9* d) { DrawRoundRectOutline(d, red, 1, 2, 1, 1, 8, 2); },
         [](IDirect3DDevice9* d) { DrawRectOutline(d, red, 1, 2, 1, 1, 2); }},
        {"outline, radius 0", [](IDirect3DDevice9* d) { DrawRoundRectOutline(d, red, 1, 2, 30, 40, 0, 2); },
         [](IDirect3DDevice9* d) { DrawRectOutline(d, red, 1, 2, 30, 40, 2); }},
    };
    for (const Case& c : cases) {
        RecordingDevice round, square;
        c.round(&round);
        c.square(&square);
        ASSERT_EQ(round.calls.size(), square.calls.size()) << c.name;
        for (size_t i = 0; i < round.calls.size(); ++i) {
            EXPECT_EQ(round.calls[i].method, square.calls[i].method) << c.name;
            EXPECT_EQ(round.calls[i].data, square.calls[i].data) << c.name;
        }
    }
    // Just above half a pixel the fan is used.
    RecordingDevice device;
    // Half of 1.2 is 0.6, so the clamp leaves the radius alone and it stays above the limit.
    FillRoundRect(&device, red, 0, 0, 1.2f, 1.2f, 0.6f);
    EXPECT_EQ(device.CallsTo("DrawPrimitiveUP").at(0).args[0], static_cast<uint32_t>(D3DPT_TRIANGLEFAN));
}

// Four edges and 4 × 6 arc segments make 28 draws. The arcs follow the edges, with arc k at draws
// 4 + 6k to 9 + 6k.
TEST(Primitives, RoundOutlineDrawsFourEdgesThenFourArcsOfSixSegments)
{
    RecordingDevice device;
    DrawRoundRectOutline(&device, red, 10, 20, 100, 40, 8, 2);
    std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 28u);
    EXPECT_EQ(device.CallsTo("SetFVF").size(), 28u) << "each segment prepares its own draw";
    // The straight edges stop one radius short of the corners: 10 + 8 = 18 and 110 - 8 = 102.
    ExpectSegment(draws[0], 18, 20, 102, 20, "top");
    ExpectSegment(draws[1], 110, 28, 110, 52, "right");
    ExpectSegment(draws[2], 102, 60, 18, 60, "bottom");
    ExpectSegment(draws[3], 10, 52, 10, 28, "left");
    // 0.2617994 is π/12, the 15 degrees of one arc segment. The arc is centred on (102, 28) and
    // starts straight above it, so x grows with the sine and y falls with the cosine.
    ExpectSegment(draws[4], 102, 20, 102 + 8 * std::sin(0.2617994f), 28 - 8 * std::cos(0.2617994f),
                  "first segment of the top-right arc");
    ExpectSegment(draws[9], 102 + 8 * std::cos(0.2617994f), 28 - 8 * std::sin(0.2617994f), 110, 28,
                  "last segment of the top-right arc");
    ExpectSegment(draws[10], 110, 52, 102 + 8 * std::cos(0.2617994f), 52 + 8 * std::sin(0.2617994f),
                  "first segment of the bottom-right arc");
    ExpectSegment(draws[27], 18 - 8 * std::sin(0.2617994f), 28 - 8 * std::cos(0.2617994f), 18, 20,
                  "last segment of the top-left arc");
}

// More than 32 segments are cut to 32 instead of being turned down, and a single segment still
// issues a draw.
TEST(Primitives, CircleIsAFanCappedAt32Segments)
{
    struct Case {
        int segments;
        UINT primitives;
    } cases[] = {{64, 32}, {32, 32}, {8, 8}, {1, 1}};
    for (const Case& c : cases) {
        RecordingDevice device;
        FillCircle(&device, red, 50, 60, 10, c.segments);
        std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].args[0], static_cast<uint32_t>(D3DPT_TRIANGLEFAN));
        EXPECT_EQ(draws[0].args[1], c.primitives) << c.segments;
        std::vector<ColorVertex> v = VerticesOf(draws[0]);
        // The centre, one rim point per segment and the closing point: 8 segments give 10
        // vertices.
        ASSERT_EQ(v.size(), c.primitives + 2) << c.segments;
        ExpectVertex(v[0], 50, 60, "centre");
        ExpectVertex(v[1], 60, 60, "first rim point, angle 0");
        ExpectVertex(v.back(), 60, 60, "last rim point closes the circle");
    }
    RecordingDevice device;
    FillCircle(&device, red, 0, 0, 10, 4);
    std::vector<ColorVertex> v = VerticesOf(device.CallsTo("DrawPrimitiveUP").at(0));
    // With four segments the second rim point is a quarter turn on, at y + radius.
    ExpectVertex(v[2], 0, 10, "a quarter turn is clockwise on screen (down)");
}

// The factor is clamped to the range 0 to 1, then alpha × factor + 0.5 is cut to a whole number:
// 255 × 0.999 = 254.745 becomes 255. Clamping first matters for 0x78 with factor 2, which would
// otherwise give 0xF0. The lower 24 bits pass through unchanged.
TEST(Primitives, ScaleAlphaFadesOnlyTheAlphaByte)
{
    struct Case {
        uint32_t color;
        float factor;
        uint32_t expected;
    } cases[] = {
        {0xFF15151F, 0.5f, 0x8015151F},   // 127.5 + 0.5 rounds up
        {0x78000000, 2.0f, 0x78000000},   // factor clamped to 1 before scaling
        {0xFFABCDEF, -1.0f, 0x00ABCDEF},  // and to 0
        {0x03FFFFFF, 0.5f, 0x02FFFFFF},   // 1.5 rounds to 2
        {0x01000000, 0.49f, 0x00000000},  // 0.49 rounds to 0
        {0xFF000000, 0.999f, 0xFF000000},
        {0xFF123456, 1.0f, 0xFF123456},
        {0x80FFFFFF, 0.0f, 0x00FFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleAlpha(c.color, c.factor), c.expected) << std::hex << c.color << " × " << c.factor;
}

}  // namespace

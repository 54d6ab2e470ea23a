/*
 * Checks how the rail's state is read from and written to process environment variables, and how
 * dragging a panel edge changes that state. The reader tests set a variable through ScopedVariable
 * and compare what comes back; the writer test reads the stored text with ValueOf. The
 * WindowResize tests feed UpdateWindowResize one frame at a time, the fixture's members carrying
 * drag, position, width, collapsed flag and factor between frames. The environment is shared by
 * the whole process, so tests put back or remove what they set.
 */
#include "rail/rail_state.h"
#include "settings_ui/window_resize.h"

#include "support/input_frames.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets (or with null removes) a variable for one test and puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        char previous[256];
        const DWORD length = GetEnvironmentVariableA(name, previous, sizeof previous);
        // The call returns 0 when there is nothing to copy and the needed size when the value does
        // not fit. In both cases previous_ stays empty and the destructor removes the variable.
        hadValue_ = length != 0 && length < sizeof previous;
        if (hadValue_)
            previous_ = previous;
        SetEnvironmentVariableA(name, value);
    }
    ~ScopedVariable() { SetEnvironmentVariableA(name_, hadValue_ ? previous_.c_str() : nullptr); }

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    bool hadValue_ = false;
    std::string previous_;
};

// An empty value, or one of 64 characters or more, also comes back as "<absent>".
std::string ValueOf(const char* name)
{
    char text[64] = {};
    const DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    return length != 0 && length < sizeof text ? text : "<absent>";
}

TEST(RailState, FlagsAreSetOnlyByALeadingOne)
{
    struct Case {
        const char* value;  // null: absent
        bool expected;
    } cases[] = {
        {"1", true}, {"10", true}, {"1abc", true}, {"0", false}, {"01", false}, {"", false},
        {" 1", false}, {"true", false}, {nullptr, false},
        {"1234567", true},   // 7 characters: the longest the 8-byte buffer holds
        {"12345678", false}, // longer: not a value the family writes, read as absent
        {"1111111111111111111111111111111111111111", false},
    };
    for (const char* name : {railCollapsedVariable, railMoreVariable}) {
        for (const Case& c : cases) {
            ScopedVariable variable(name, c.value);
            // Compares addresses, not text, which works because name is a copy of one of the two
            // pointers in the list.
            const bool read = name == railCollapsedVariable ? ReadRailCollapsed() : ReadRailMore();
            EXPECT_EQ(read, c.expected) << name << "=" << (c.value ? c.value : "<absent>");
        }
    }
}

TEST(RailState, ColumnFactorIsAcceptedFrom760To1120Thousandths)
{
    // Out of range means the default 1.0, not the nearest limit: 759 gives 1.0, not 0.76. Leading
    // blanks, a plus sign and trailing text are tolerated.
    struct Case {
        const char* value;
        float expected;
    } cases[] = {
        {"760", 0.76f}, {"1120", 1.12f}, {"1000", 1.0f}, {"841", 0.841f}, {" +900", 0.9f}, {"900px", 0.9f},
        {"759", 1.0f}, {"1121", 1.0f}, {"abc", 1.0f}, {"", 1.0f}, {"-800", 1.0f}, {nullptr, 1.0f},
        {"99999999999999", 1.0f},    // saturates, out of range
        {"000000000000000800", 1.0f}, // 18 characters: longer than the buffer, absent
        {"000000000000800", 0.8f},    // 15 characters fit
    };
    for (const Case& c : cases) {
        ScopedVariable variable(colFactorVariable, c.value);
        EXPECT_FLOAT_EQ(ReadColFactor(), c.expected) << (c.value ? c.value : "<absent>");
    }
}

TEST(RailState, ScrollIsClampedToZeroAndTheCurrentMaximum)
{
    // Unlike the column factor, a number out of range goes to the nearest limit. The 16-character
    // value gives 0 rather than 10, so it is taken as absent, not as a huge number.
    struct Case {
        const char* value;
        int maxScroll;
        int expected;
    } cases[] = {
        {"3", 10, 3}, {"-3", 10, 0}, {"25", 10, 10}, {"x", 10, 0}, {nullptr, 10, 0}, {"7", 0, 0},
        {"2147483648", 10, 10}, {"-2147483649", 10, 0}, {"1234567890123456", 10, 0},
    };
    for (const Case& c : cases) {
        ScopedVariable variable(railScrollVariable, c.value);
        EXPECT_EQ(ReadRailScroll(c.maxScroll), c.expected) << (c.value ? c.value : "<absent>");
    }
    ScopedVariable variable(railScrollVariable, "25");
    ReadRailScroll(10);
    EXPECT_EQ(ValueOf(railScrollVariable), "25") << "the clamp is in memory only";
}

TEST(RailState, WritersUseTheFamilysTexts)
{
    // Starting from absent proves that each text below comes from its writer; the destructors then
    // undo the writes.
    ScopedVariable collapsed(railCollapsedVariable, nullptr), more(railMoreVariable, nullptr);
    ScopedVariable factor(colFactorVariable, nullptr), scroll(railScrollVariable, nullptr);
    WriteRailCollapsed(true);
    WriteRailMore(false);
    // 840.76 thousandths: rounding gives 841 where cutting off would give 840.
    WriteColFactor(0.84076f);
    WriteRailScroll(12);
    EXPECT_EQ(ValueOf(railCollapsedVariable), "1");
    EXPECT_EQ(ValueOf(railMoreVariable), "0");
    EXPECT_EQ(ValueOf(colFactorVariable), "841");
    EXPECT_EQ(ValueOf(railScrollVariable), "12");
    WriteColFactor(1.0446f);
    EXPECT_EQ(ValueOf(colFactorVariable), "1045");
    WriteColFactor(0.7605f);
    EXPECT_EQ(ValueOf(colFactorVariable), "761") << "half a thousandth rounds up";
}

// The panel at UI scale 1: margins 14, gap 12, columns of 314, title bar 48.
const ResizeLayout layoutAtScale1 = {14.0f, 12.0f, 314.0f, 48.0f, 1.0f};

class WindowResize : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new fixture already starts this way; the reset matters to the test that calls SetUp
        // again halfway, which sets the other members itself.
        drag = WindowResizeDrag{};
        x = 100;
    }
    void TearDown() override
    {
        SetEnvironmentVariableA(railCollapsedVariable, nullptr);
        SetEnvironmentVariableA(colFactorVariable, nullptr);
    }

    // One frame of the panel at (x, 100).
    void Update(const FrameInput& input)
    {
        UpdateWindowResize(input, layoutAtScale1, drag, ResizedPanel{x, 100, width, height}, collapsed, factor);
    }
    // The left button pressed in this frame, held or let go in it, at (x, y).
    static FrameInput Mouse(bool pressed, bool down, bool released, float x, float y)
    {
        // PointerAt takes down before pressed, the reverse of this helper's order.
        FrameInput input = PointerAt(x, y, down, pressed);
        input.left.released = released;
        return input;
    }

    // A press at (fromX, y), a drag to toX, held there for a second frame.
    void Drag(float fromX, float toX, float y)
    {
        // The press frame picks the edge. The repeated last frame shows that a still pointer
        // changes nothing more, even after x has moved. No release follows, so drag.edge can still
        // be checked.
        Update(Mouse(true, true, false, fromX, y));
        Update(Mouse(false, true, false, toX, y));
        Update(Mouse(false, true, false, toX, y));
    }

    WindowResizeDrag drag;
    float x = 100;

    // Two columns of 314 at factor 1 plus 260 that does not scale. With the rail collapsed the
    // fixed part is 112.
    float width = 888;
    float height = 463;
    bool collapsed = false;
    float factor = 1.0f;
};

TEST_F(WindowResize, RightEdgeNarrowsThePanelThroughTheColumnFactor)
{
    Drag(988, 888, 300);  // right edge at x + 888, 100 px to the left
    EXPECT_EQ(drag.edge, 2);
    EXPECT_FLOAT_EQ(width, 788);
    // (788 - 260) / 628 = 0.8408.
    EXPECT_NEAR(factor, 0.8408f, 0.0001f);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(ValueOf(colFactorVariable), "841");
    EXPECT_EQ(ValueOf(railCollapsedVariable), "<absent>");
}

TEST_F(WindowResize, BelowThresholdTheRailCollapsesAndTheColumnsTakeItsRoom)
{
    Drag(988, 868, 300);  // 120 px: w = 768 < 774.96
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(ValueOf(railCollapsedVariable), "1");
    // The fixed part drops from 260 to 112, so the same 768 gives (768 - 112) / 628 = 1.0446.
    EXPECT_NEAR(factor, 1.0446f, 0.0001f);
    EXPECT_EQ(ValueOf(colFactorVariable), "1045");
    EXPECT_FLOAT_EQ(width, 768);
}

TEST_F(WindowResize, ACollapsedPanelExpandsOnlyPastTheUpperThreshold)
{
    collapsed = true;
    factor = 0.76f;
    // The narrowest collapsed panel: 628 * 0.76 + 112.
    width = 589.28f;
    Drag(100 + 589.28f, 100 + 589.28f + 300, 300);
    EXPECT_FALSE(collapsed);
    EXPECT_EQ(ValueOf(railCollapsedVariable), "0");
    EXPECT_NEAR(factor, 1.0020f, 0.0001f);
    EXPECT_EQ(ValueOf(colFactorVariable), "1002");

    // Between the two thresholds nothing flips back.
    TearDown();
    // Clears the variables written above, so "<absent>" below proves that the second drag wrote no
    // collapsed flag.
    SetUp();
    collapsed = true;
    factor = 0.76f;
    width = 589.28f;
    Drag(100 + 589.28f, 100 + 800, 300);  // w = 800: above 774.96, below 818.96
    EXPECT_TRUE(collapsed);
    EXPECT_EQ(ValueOf(railCollapsedVariable), "<absent>");
}

TEST_F(WindowResize, LeftEdgeKeepsTheRightEdgeInPlace)
{
    Drag(100, 150, 300);
    EXPECT_EQ(drag.edge, 1);
    EXPECT_FLOAT_EQ(width, 838);
    // x moves by the 50 the width loses, so x + width stays 988.
    EXPECT_FLOAT_EQ(x, 150);
}

TEST_F(WindowResize, TheFactorStopsTheEdgeAtItsLimits)
{
    Drag(988, 988 + 500, 300);
    EXPECT_FLOAT_EQ(factor, 1.12f);
    // The pointer asks for 1388, but the width stops at 963.36.
    EXPECT_FLOAT_EQ(width, 2 * 314 * 1.12f + 260);
    EXPECT_EQ(ValueOf(colFactorVariable), "1120");
}

TEST_F(WindowResize, ReleasingEndsTheDragWithoutAChange)
{
    Update(Mouse(true, true, false, 988, 300));
    // The release frame lies 88 px further left, yet that move is not applied.
    Update(Mouse(false, false, true, 900, 300));
    EXPECT_EQ(drag.edge, 0);
    EXPECT_FLOAT_EQ(width, 888);
    EXPECT_FLOAT_EQ(factor, 1.0f);
    Update(Mouse(false, true, false, 800, 300));
    EXPECT_FLOAT_EQ(width, 888) << "a held button without a press on an edge resizes nothing";
}

TEST_F(WindowResize, EdgeZonesAreInclusiveAndTheTitleBarIsNotAnEdge)
{
    // Panel at (100, 100), 888 x 463: right edge 981..994 below the title bar (148..567),
    // corner 970..994 x 545..569, left edge 94..106.
    struct Case {
        // The corner also reports edge 2 and reaches below the right edge's zone, so (981, 567.1)
        // still counts.
        float x, y;
        int edge;
    } cases[] = {
        {981, 148, 2}, {994, 567, 2}, {980.9f, 300, 0}, {994.1f, 300, 0}, {981, 147.9f, 0}, {981, 567.1f, 2},
        {970, 569, 2}, {970, 569.1f, 0}, {969.9f, 560, 0}, {94, 148, 1}, {106, 567, 1}, {93.9f, 300, 0},
        {106.1f, 300, 0}, {100, 120, 0},
    };
    for (const Case& c : cases) {
        drag = WindowResizeDrag{};
        Update(Mouse(true, true, false, c.x, c.y));
        EXPECT_EQ(drag.edge, c.edge) << c.x << "," << c.y;
        // A press may already have resized the panel, which would shift the zones for the next
        // case.
        width = 888;
        factor = 1.0f;
        collapsed = false;
        x = 100;
    }
}

}  // namespace

/*
 * Checks the arithmetic that turns a viewport, a user scale and a row count into the panel's
 * rectangle, its columns and its scroll bar. ComputePanelLayout is called first, and
 * ComputeScrollThumb takes its result together with the same row counts and a scroll position.
 * Expected values are written as sums of margins, gaps and column widths, so a changed measure
 * shows which part moved.
 */
#include "scoreboard/panel_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(PanelLayout, GeometryAcrossViewports)
{
    struct Case {
        const char* what;
        float viewportWidth, viewportHeight, userScale;
        int32_t rows, maxRows;
        float scale, x, y, width, height;
    };
    // At scale 1 the height is 124 plus 30 a row: 544 for 14 rows, 274 for 5. The top sits at 14%
    // of the viewport height unless the panel would run past the bottom; then it moves up, but no
    // further than 16. The width is 720 times the scale, cut to leave 16 on both sides: 700 - 32 =
    // 668.
    const Case cases[] = {
        {"1920x1080, 14 rows", 1920, 1080, 1.0f, 40, 14, 1.0f, 600, 151.2f, 720, 544},
        {"1280x720", 1280, 720, 1.0f, 40, 14, 720.0f / 1080.0f, (1280 - 480) / 2.0f, 100.8f, 480, 544 * 720.0f / 1080.0f},
        {"1024x600: scale floor 0.65", 1024, 600, 1.0f, 40, 14, 0.65f, (1024 - 468) / 2.0f, 84, 468, 544 * 0.65f},
        {"700 wide: width limited", 700, 1080, 1.0f, 40, 14, 1.0f, 16, 151.2f, 668, 544},
        {"22 rows at 1.4 run past the bottom", 1920, 1080, 1.4f, 40, 22, 1.4f, (1920 - 1008) / 2.0f, 16, 1008, 1097.6f},
        {"no players: three empty rows", 1920, 1080, 1.0f, 0, 14, 1.0f, 600, 151.2f, 720, 214},
        {"4K at 1.0: scale 2", 3840, 2160, 1.0f, 5, 8, 2.0f, (3840 - 1440) / 2.0f, 302.4f, 1440, 2 * 274},
    };
    for (const Case& c : cases) {
        PanelLayout l = ComputePanelLayout(c.viewportWidth, c.viewportHeight, c.userScale, c.rows, c.maxRows);
        EXPECT_NEAR(l.scale, c.scale, 1e-4) << c.what;
        EXPECT_NEAR(l.x, c.x, 0.01) << c.what;
        EXPECT_NEAR(l.y, c.y, 0.01) << c.what;
        EXPECT_NEAR(l.width, c.width, 0.01) << c.what;
        EXPECT_NEAR(l.height, c.height, 0.02) << c.what;
    }
}

TEST(PanelLayout, RowsScrollAndColumns)
{
    // Two players still get three rows, the least the table shows, and that must not count as
    // scrolling.
    PanelLayout few = ComputePanelLayout(1920, 1080, 1.0f, 2, 14);
    EXPECT_EQ(few.visibleRows, 3);
    EXPECT_EQ(few.maxScroll, 0);
    EXPECT_FALSE(few.scrolls);
    // 688 is 720 less two margins of 16. The 278 is what NAME leaves to the rest: columns of 50,
    // 84 and 74 and five gaps of 14.
    EXPECT_FLOAT_EQ(few.nameWidth, 688 - 278);

    PanelLayout many = ComputePanelLayout(1920, 1080, 1.0f, 40, 14);
    EXPECT_EQ(many.visibleRows, 14);
    EXPECT_EQ(many.maxScroll, 26);
    EXPECT_TRUE(many.scrolls);
    EXPECT_FLOAT_EQ(many.tableX, 616);
    EXPECT_FLOAT_EQ(many.tableY, 151.2f + 60);
    EXPECT_FLOAT_EQ(many.innerWidth, 688);
    EXPECT_FLOAT_EQ(many.nameWidth, 688 - 278 - 14) << "NAME gives way to the scroll bar";
    EXPECT_FLOAT_EQ(many.idX, 630);
    EXPECT_FLOAT_EQ(many.nameX, 630 + 50 + 14);
    EXPECT_FLOAT_EQ(many.scoreX, many.nameX + many.nameWidth + 14);
    EXPECT_FLOAT_EQ(many.pingX, many.scoreX + 84 + 14);
    EXPECT_FLOAT_EQ(many.pingX + many.pingWidth, many.tableX + many.innerWidth - 14 - 14)
        << "PING ends a gap and the reserve short of the table edge";

    // The boundary: as many players as rows fit exactly, so no width is reserved for a scroll bar.
    PanelLayout exact = ComputePanelLayout(1920, 1080, 1.0f, 14, 14);
    EXPECT_FALSE(exact.scrolls);
    EXPECT_EQ(exact.maxScroll, 0);
}

TEST(PanelLayout, ScrollClampAndThumb)
{
    EXPECT_EQ(ClampScrollTop(27, 26), 26);
    EXPECT_EQ(ClampScrollTop(-3, 26), 0);
    // With nothing to scroll, any position falls back to 0.
    EXPECT_EQ(ClampScrollTop(5, 0), 0);
    EXPECT_EQ(ClampScrollTop(12, 26), 12);

    PanelLayout l = ComputePanelLayout(1920, 1080, 1.0f, 40, 14);
    ScrollThumb top = ComputeScrollThumb(l, 40, 14, 0);
    // Fourteen rows of 30 make 420, less 5 at both ends of the track.
    EXPECT_FLOAT_EQ(top.trackLength, 410);
    EXPECT_NEAR(top.thumbLength, 14.0f / 40.0f * 410.0f, 1e-3);
    EXPECT_FLOAT_EQ(top.barX, 616 + 688 - 10);
    EXPECT_FLOAT_EQ(top.trackY, l.tableY + 30 + 5);
    EXPECT_FLOAT_EQ(top.thumbY, top.trackY);
    ScrollThumb bottom = ComputeScrollThumb(l, 40, 14, 26);
    EXPECT_NEAR(bottom.thumbY + bottom.thumbLength, bottom.trackY + bottom.trackLength, 1e-3)
        << "at scrollTop 26 the thumb touches the bottom of the track";

    // In proportion the thumb would be under 2 pixels long (8 of 1005 rows), too short to grab, so
    // the minimum applies.
    PanelLayout huge = ComputePanelLayout(1920, 1080, 1.0f, 1005, 8);
    EXPECT_FLOAT_EQ(ComputeScrollThumb(huge, 1005, 8, 0).thumbLength, 22) << "minimum thumb length";
}

}  // namespace

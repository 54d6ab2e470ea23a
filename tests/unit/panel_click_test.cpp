/*
 * Checks how HandleRowClick turns a press into nothing, a selection or a double click. Click
 * supplies the fixed table geometry and a 500 ms double-click limit, so a test varies only the
 * pointer, row, time and press. The ids in state carry over from call to call, so the order of
 * clicks within a test matters; gtest builds a new fixture for each test.
 */
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_state.h"

#include <gtest/gtest.h>

namespace {

PlayerRow Row(int32_t id)
{
    PlayerRow row{};
    row.id = id;
    return row;
}

class RowClicks : public ::testing::Test {
protected:
    RowClickResult Click(float x, float y, const PlayerRow& row, float rowTop, uint32_t now, bool press = true)
    {
        return HandleRowClick({x, y, press, false}, row, tableX, innerWidth, rowTop, rowHeight, now, 500, state);
    }
    const float tableX = 616, innerWidth = 688, rowHeight = 30;
    ScoreboardPanelState state;
};

TEST_F(RowClicks, RowBoxEdgesAreInclusive)
{
    struct Case {
        float x, y;
        bool hits;
    };
    const float top = 241.2f;
    const Case cases[] = {
        {tableX + 1, top, true},           {tableX + innerWidth - 1, top + rowHeight, true},
        {tableX + 0.5f, top + 10, false},  {tableX + innerWidth - 0.5f, top + 10, false},
        {700, top - 0.01f, false},         {700, top + rowHeight + 0.01f, false},
        {tableX + innerWidth - 5, top + 15, true},  // the scroll bar strip belongs to the row
    };
    for (const Case& c : cases) {
        // Without this, the second hit on id 7 at the same tick would count as a double click and
        // not as Selected.
        state.selectedId = state.lastClickedId = noPlayerId;  // each press a first click
        EXPECT_EQ(Click(c.x, c.y, Row(7), top, 1000) == RowClickResult::Selected, c.hits) << c.x << "," << c.y;
    }
}

TEST_F(RowClicks, SelectionAndDoubleClickTiming)
{
    EXPECT_EQ(Click(700, 250, Row(4), 241, 10000), RowClickResult::Selected);
    EXPECT_EQ(state.selectedId, 4);
    EXPECT_EQ(state.lastClickedId, 4);
    EXPECT_EQ(Click(700, 250, Row(4), 241, 10600), RowClickResult::Selected) << "600 ms: a second single click";
    EXPECT_EQ(Click(700, 250, Row(9), 241, 10700), RowClickResult::Selected) << "another player";
    EXPECT_EQ(state.selectedId, 9);
    EXPECT_EQ(Click(700, 250, Row(9), 241, 11000), RowClickResult::DoubleClicked) << "300 ms on the same player";
    EXPECT_EQ(state.lastClickedId, noPlayerId) << "a double click ends the cycle";
    EXPECT_EQ(state.selectedId, 9) << "the selection stays";
    EXPECT_EQ(Click(700, 250, Row(9), 241, 11100), RowClickResult::Selected) << "a third click starts again";
}

TEST_F(RowClicks, TickWrapStillCountsAsDoubleClick)
{
    // The tick counter wraps between the clicks. Unsigned subtraction still gives 0x10 -
    // 0xFFFFFF00 = 0x110, or 272 ms, which is under 500.
    EXPECT_EQ(Click(700, 250, Row(3), 241, 0xFFFFFF00u), RowClickResult::Selected);
    EXPECT_EQ(Click(700, 250, Row(3), 241, 0x00000010u), RowClickResult::DoubleClicked);
}

TEST_F(RowClicks, NoPressOrNegativeIdDoesNothing)
{
    EXPECT_EQ(Click(700, 250, Row(4), 241, 1000, false), RowClickResult::None);
    EXPECT_EQ(Click(700, 250, Row(-1), 241, 1000), RowClickResult::None);
    EXPECT_EQ(state.selectedId, noPlayerId);
    EXPECT_EQ(state.lastClickedId, noPlayerId);
}

TEST_F(RowClicks, PressOnTheBoundaryBelongsToBothRowsAndTheLowerWins)
{
    // The first row spans 241 to 241 + 30 = 271 and the second starts at 271. Both accept the
    // press, and the later call overwrites the selection.
    const float boundary = 271;
    Click(700, boundary, Row(1), 241, 1000);
    Click(700, boundary, Row(2), 271, 1000);
    EXPECT_EQ(state.selectedId, 2);
}

}  // namespace

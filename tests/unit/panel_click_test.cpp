// Presses on the panel's rows: where a row's box ends (edges included, the scroll bar's strip with
// it), a pick, a double click within the system time (and one across the tick counter's wrap), a
// row without an id, the line between two rows, and a right press opening the player menu.
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_state.h"

#include "support/input_frames.h"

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
    void TearDown() override { ClosePlayerMenu(state); }

    RowPressResult Click(float x, float y, const PlayerRow& row, float rowTop, uint32_t now, bool press = true)
    {
        const FrameInput input = PointerAt(x, y, press, press);
        return ApplyRowPress(ComputeRowBehavior(input, tableX, innerWidth, rowTop, rowHeight), row,
                             MenuAnchor{x, y, rowTop, rowTop + rowHeight}, now, 500, state);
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
        state.selectedId = state.lastClickedId = noPlayerId;  // each press a first click
        EXPECT_EQ(Click(c.x, c.y, Row(7), top, 1000) == RowPressResult::Selected, c.hits) << c.x << "," << c.y;
    }
}

TEST_F(RowClicks, SelectionAndDoubleClickTiming)
{
    EXPECT_EQ(Click(700, 250, Row(4), 241, 10000), RowPressResult::Selected);
    EXPECT_EQ(state.selectedId, 4);
    EXPECT_EQ(state.lastClickedId, 4);
    EXPECT_EQ(Click(700, 250, Row(4), 241, 10600), RowPressResult::Selected) << "600 ms: a second single click";
    EXPECT_EQ(Click(700, 250, Row(9), 241, 10700), RowPressResult::Selected) << "another player";
    EXPECT_EQ(state.selectedId, 9);
    EXPECT_EQ(Click(700, 250, Row(9), 241, 11000), RowPressResult::DoubleClicked) << "300 ms on the same player";
    EXPECT_EQ(state.lastClickedId, noPlayerId) << "a double click ends the cycle";
    EXPECT_EQ(state.selectedId, 9) << "the selection stays";
    EXPECT_EQ(Click(700, 250, Row(9), 241, 11100), RowPressResult::Selected) << "a third click starts again";
}

TEST_F(RowClicks, TickWrapStillCountsAsDoubleClick)
{
    EXPECT_EQ(Click(700, 250, Row(3), 241, 0xFFFFFF00u), RowPressResult::Selected);
    EXPECT_EQ(Click(700, 250, Row(3), 241, 0x00000010u), RowPressResult::DoubleClicked);
}

TEST_F(RowClicks, NoPressOrNegativeIdDoesNothing)
{
    EXPECT_EQ(Click(700, 250, Row(4), 241, 1000, false), RowPressResult::None);
    EXPECT_EQ(Click(700, 250, Row(-1), 241, 1000), RowPressResult::None);
    EXPECT_EQ(state.selectedId, noPlayerId);
    EXPECT_EQ(state.lastClickedId, noPlayerId);
}

// The line between two rows lies inside both boxes (the panel gives such a press to the lower one).
TEST_F(RowClicks, PressOnTheBoundaryBelongsToBothRows)
{
    const float boundary = 271;
    const FrameInput input = PointerAt(700, boundary, true, true);
    EXPECT_TRUE(ComputeRowBehavior(input, tableX, innerWidth, 241, rowHeight).pressed);
    EXPECT_TRUE(ComputeRowBehavior(input, tableX, innerWidth, 271, rowHeight).pressed);
}

TEST_F(RowClicks, ARightPressOpensTheMenuAtTheCursorUnderTheRowForTheRowsPlayer)
{
    FrameInput input = PointerAt(700, 250, false, false);
    input.right = ButtonInput{true, true, false};
    const WidgetBehavior row = ComputeRowBehavior(input, tableX, innerWidth, 241, rowHeight);
    ASSERT_TRUE(row.rightPressed);
    EXPECT_FALSE(row.pressed);
    const MenuAnchor anchor{700, 250, 241, 271};
    EXPECT_EQ(ApplyRowPress(row, Row(-1), anchor, 1000, 500, state), RowPressResult::None) << "no id, no menu";
    EXPECT_FALSE(state.menu.open);
    EXPECT_EQ(ApplyRowPress(row, Row(6), anchor, 1000, 500, state), RowPressResult::MenuOpened);
    EXPECT_TRUE(state.menu.open);
    EXPECT_EQ(state.menu.playerId, 6);
    EXPECT_EQ(state.menu.anchorX, 700);
    EXPECT_EQ(state.menu.rowTop, 241);
    EXPECT_EQ(state.menu.rowBottom, 271);
    EXPECT_EQ(state.selectedId, 6);
}

}  // namespace

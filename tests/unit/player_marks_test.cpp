// What the refresh marks on the rows it read: friends by name in any case, and the colour each
// name is drawn in, lightened to read on the panel only while "Readable Colors" is on. The order
// then reads the marks: a friend comes right after the local player.
#include "core/friend_list.h"
#include "core/settings.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "ui/palette.h"
#include "ui/readable_color.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Fixture that fills the global playerSnapshot with four rows by hand, so MarkPlayerRows and
// SortPlayerSnapshot run without a player pool. Settings, friend list and snapshot are globals
// shared with other tests, so they are reset both before and after each test.
class MarkedRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "ann,Local_Me", false);
        // Ids equal the row indexes until a sort moves the rows. "Annie" begins with the friend
        // name "ann", so a prefix match would wrongly mark her.
        const struct {
            int32_t id;
            const char* name;
            uint32_t color;
        } players[] = {
            {0, "Local_Me", 0xFFFFFFFF}, {1, "Zed", 0xFF000080}, {2, "ANN", 0xFF3366CC}, {3, "Annie", 0xFF000080},
        };
        // The count doubles as the write index in the loop, so it has to start at 0.
        playerSnapshot.rowCount = 0;
        for (const auto& p : players) {
            PlayerRow& row = playerSnapshot.rows[playerSnapshot.rowCount++];
            row = PlayerRow{};
            row.id = p.id;
            std::snprintf(row.name, sizeof row.name, "%s", p.name);
            WidenPlayerName(row);
            row.color = p.color;
            row.isLocal = p.id == 0;
            row.nameColor = 0x12345678;  // what the last refresh left
            // A stale mark on Annie, who is no friend: marking has to clear old flags as well as
            // set new ones.
            row.isFriend = p.id == 3;
        }
    }
    void TearDown() override
    {
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "", false);
        playerSnapshot.rowCount = 0;
    }
    const PlayerRow& Row(int i) const { return playerSnapshot.rows[i]; }
};

TEST_F(MarkedRows, FriendsAndReadableNameColours)
{
    MarkPlayerRows();
    EXPECT_TRUE(Row(0).isFriend) << "the local player may be a friend too";
    EXPECT_FALSE(Row(1).isFriend);
    EXPECT_TRUE(Row(2).isFriend) << "\"ANN\" is \"ann\"";
    EXPECT_FALSE(Row(3).isFriend) << "\"Annie\" is not";
    EXPECT_EQ(Row(0).nameColor, 0xFFFFFFFFu);
    EXPECT_EQ(Row(1).nameColor, 0xFF6C6CFFu) << "dark blue lightened to read";
    EXPECT_EQ(Row(2).nameColor, 0xFF3D79F2u) << "3.4:1: a little brighter";
    EXPECT_EQ(Row(3).nameColor, 0xFF6C6CFFu);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(IsReadableOn(Row(i).nameColor, NameBackgroundColor())) << i;
        EXPECT_TRUE(IsReadableOn(Row(i).nameColor, palette::boxFill)) << i << ": on the table's fill as well";
    }
    EXPECT_EQ(Row(1).color, 0xFF000080u) << "the dot keeps the server's colour";

    // The second pass starts from the lightened colours of the first, so nameColor has to be
    // written again from color, even where nothing is lightened.
    settings.readableColors = false;
    MarkPlayerRows();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Row(i).nameColor, Row(i).color) << i << ": the server's colours";
}

TEST_F(MarkedRows, AFriendAddedIsListedAfterTheLocalPlayerAtTheNextRefresh)
{
    settings.sort = Name;
    MarkPlayerRows();
    SortPlayerSnapshot();
    EXPECT_EQ(Row(0).id, 0);
    EXPECT_EQ(Row(1).id, 2) << "the friend ANN";
    EXPECT_EQ(Row(2).id, 3) << "then by name: Annie, Zed";
    EXPECT_EQ(Row(3).id, 1);

    // Added in lower case, to match the row "Zed". The row's flag changes only when MarkPlayerRows
    // runs again, so marking comes before the sort.
    ASSERT_TRUE(AddFriend(friendList, "zed"));
    MarkPlayerRows();
    SortPlayerSnapshot();
    EXPECT_EQ(Row(1).id, 2);
    EXPECT_EQ(Row(2).id, 1) << "Zed, a friend now";
    EXPECT_EQ(Row(3).id, 3);

    // Only the order changes here, so the marks are left as they are: Zed is still flagged a
    // friend, yet falls behind Annie by name.
    settings.friendsFirst = false;
    SortPlayerSnapshot();
    EXPECT_EQ(Row(1).id, 2);
    EXPECT_EQ(Row(2).id, 3);
    EXPECT_EQ(Row(3).id, 1);
}

}  // namespace

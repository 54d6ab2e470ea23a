#include "core/settings.h"
#include "scoreboard/player_ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

PlayerRow MakeRow(int32_t id, int32_t score, bool isLocal = false)
{
    PlayerRow row{};
    row.id = id;
    row.score = score;
    row.isLocal = isLocal;
    std::snprintf(row.name, sizeof row.name, "p%d", id);
    return row;
}

struct SortSetting {
    SortOrder saved = settings.sort;
    ~SortSetting() { settings.sort = saved; }
};

std::string SortedIds(std::initializer_list<PlayerRow> rows, SortOrder order)
{
    settings.sort = order;
    playerSnapshot.rowCount = 0;
    for (const PlayerRow& row : rows)
        playerSnapshot.rows[playerSnapshot.rowCount++] = row;
    SortPlayerSnapshot();
    std::string ids;
    for (int i = 0; i < playerSnapshot.rowCount; ++i)
        ids += std::to_string(playerSnapshot.rows[i].id) + (playerSnapshot.rows[i].isLocal ? "L " : " ");
    return ids;
}

TEST(SortPlayerSnapshot, LocalRowFirstThenByIdOrByScore)
{
    SortSetting restore;
    const std::initializer_list<PlayerRow> players = {
        MakeRow(9, 10), MakeRow(4, 10), MakeRow(12, -5), MakeRow(2, 0),
        MakeRow(30, -1, true),  // the local player, lowest score of all
        MakeRow(0, 250), MakeRow(7, -100),
    };
    EXPECT_EQ(SortedIds(players, Id), "30L 0 2 4 7 9 12 ");
    // Equal scores by id; negative scores below zero.
    EXPECT_EQ(SortedIds(players, Score), "30L 0 4 9 2 12 7 ");
}

TEST(SortPlayerSnapshot, UnreadableLocalIdStillComesFirst)
{
    SortSetting restore;
    const std::initializer_list<PlayerRow> players = {MakeRow(3, 1), MakeRow(-1, 0, true), MakeRow(1, 2)};
    EXPECT_EQ(SortedIds(players, Id), "-1L 1 3 ");
    EXPECT_EQ(SortedIds(players, Score), "-1L 1 3 ");
}

TEST(SortPlayerSnapshot, EmptyAndSingleRowSnapshotsStayAsTheyAre)
{
    SortSetting restore;
    EXPECT_EQ(SortedIds({}, Id), "");
    EXPECT_EQ(SortedIds({MakeRow(5, 1)}, Score), "5 ");
    // Rows past rowCount are stale and not touched.
    playerSnapshot.rows[0] = MakeRow(8, 0);
    playerSnapshot.rows[1] = MakeRow(1, 0);
    playerSnapshot.rowCount = 1;
    SortPlayerSnapshot();
    EXPECT_EQ(playerSnapshot.rows[0].id, 8);
    EXPECT_EQ(playerSnapshot.rows[1].id, 1);
}

// std::sort relies on a strict weak order: a row never precedes itself, and never both ways.
TEST(PlayerRowLess, IsAStrictOrderReadingTheSettingOnEveryCall)
{
    SortSetting restore;
    const PlayerRow rows[] = {MakeRow(1, 5), MakeRow(2, 5), MakeRow(3, -5), MakeRow(0, 0, true), MakeRow(-1, 9, true)};
    for (SortOrder order : {Id, Score}) {
        settings.sort = order;
        for (const PlayerRow& a : rows) {
            EXPECT_FALSE(PlayerRowLess(a, a)) << a.id;
            for (const PlayerRow& b : rows)
                EXPECT_FALSE(PlayerRowLess(a, b) && PlayerRowLess(b, a)) << a.id << " " << b.id;
        }
    }
    PlayerRow low = MakeRow(1, 0), high = MakeRow(2, 50);
    settings.sort = Id;
    EXPECT_TRUE(PlayerRowLess(low, high));
    settings.sort = Score;
    EXPECT_TRUE(PlayerRowLess(high, low));
}

TEST(SortPlayerSnapshot, FullSnapshotInScoreOrder)
{
    SortSetting restore;
    settings.sort = Score;
    std::mt19937 random(1234);
    playerSnapshot.rowCount = SnapshotCapacity;
    playerSnapshot.rows[0] = MakeRow(17, -1000, true);
    for (int id = 0; id < MaxPlayerSlots; ++id)
        playerSnapshot.rows[id + 1] = MakeRow(id, static_cast<int32_t>(random() % 41) - 20);
    std::shuffle(playerSnapshot.rows, playerSnapshot.rows + SnapshotCapacity, random);

    SortPlayerSnapshot();
    EXPECT_TRUE(playerSnapshot.rows[0].isLocal);
    for (int i = 2; i < SnapshotCapacity; ++i) {
        const PlayerRow& before = playerSnapshot.rows[i - 1];
        const PlayerRow& after = playerSnapshot.rows[i];
        ASSERT_TRUE(before.score > after.score || (before.score == after.score && before.id < after.id))
            << "rows " << i - 1 << " and " << i;
    }
}

}  // namespace

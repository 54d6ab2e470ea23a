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

// The snapshot is sorted by rank and each row then moved once; the order must be exactly the one
// PlayerRowLess gives, whatever the input: shuffled or in slot order, several local rows, ids and
// scores over the whole 32-bit range, many equal scores.
TEST(SortPlayerSnapshot, OrdersExactlyAsPlayerRowLess)
{
    SortSetting restore;
    struct OrderCase {
        const char* why;
        bool shuffled;
        int32_t idStride;   // remote ids are id * stride + idBase
        int32_t idBase;
        int32_t scoreSpan;  // scores drawn from [-span/2, span/2), or the whole range for 0
        int localRows;
    };
    const OrderCase cases[] = {
        {"rows in slot order, as the rebuild leaves them", false, 1, 0, 301, 1},
        {"shuffled rows", true, 1, 0, 200, 1},
        {"no local row, few distinct scores", true, 1, 0, 3, 0},
        {"ids and scores over the whole range", true, 4276789, -2147000000, 0, 3},
        {"slot order, descending ids", false, -1, 1003, 50, 2},
    };
    std::mt19937 random(99);
    for (const OrderCase& c : cases) {
        for (SortOrder order : {Id, Score}) {
            SCOPED_TRACE(std::string(c.why) + (order == Id ? ", by id" : ", by score"));
            settings.sort = order;
            PlayerRow rows[SnapshotCapacity];
            int count = 0;
            for (int local = 0; local < c.localRows; ++local)
                rows[count++] = MakeRow(local == 0 ? -1 : 5000 + local, static_cast<int32_t>(random()), true);
            while (count < SnapshotCapacity) {
                int32_t id = (count - c.localRows) * c.idStride + c.idBase;
                uint32_t draw = random();
                int32_t score = c.scoreSpan == 0 ? static_cast<int32_t>(draw)
                                                 : static_cast<int32_t>(draw % c.scoreSpan) - c.scoreSpan / 2;
                rows[count++] = MakeRow(id, score);
            }
            rows[SnapshotCapacity - 1].score = INT32_MIN;
            rows[SnapshotCapacity - 2].score = INT32_MAX;
            if (c.shuffled)
                std::shuffle(rows, rows + count, random);
            std::memcpy(playerSnapshot.rows, rows, sizeof rows);
            playerSnapshot.rowCount = count;
            std::sort(rows, rows + count, PlayerRowLess);

            SortPlayerSnapshot();
            for (int i = 0; i < count; ++i) {
                const PlayerRow& row = playerSnapshot.rows[i];
                ASSERT_EQ(row.id, rows[i].id) << "row " << i;
                ASSERT_EQ(row.isLocal, rows[i].isLocal) << "row " << i;
                ASSERT_EQ(row.score, rows[i].score) << "row " << i;
                ASSERT_STREQ(row.name, rows[i].name) << "row " << i << ": the row moved whole";
            }
        }
    }
}

}  // namespace

#include "core/friend_list.h"
#include "core/settings.h"
#include "scoreboard/kept_slots.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
    WidenPlayerName(row);
    return row;
}

PlayerRow MakeNamedRow(int32_t id, const char* name, int32_t score, int32_t ping, bool isFriend = false,
                       bool isLocal = false)
{
    PlayerRow row = MakeRow(id, score, isLocal);
    std::snprintf(row.name, sizeof row.name, "%s", name);
    WidenPlayerName(row);
    row.ping = ping;
    row.isFriend = isFriend;
    return row;
}

// The settings the order reads, put back after each test.
struct SortSetting {
    ScoreboardSettings saved = settings;
    ~SortSetting() { settings = saved; }
};

// The ids in the order SortPlayerSnapshot leaves the rows, the local one marked "L".
std::string SortedIds(std::initializer_list<PlayerRow> rows, SortOrder order, bool descending, bool friendsFirst)
{
    settings.sort = order;
    settings.sortDescending = descending;
    settings.friendsFirst = friendsFirst;
    playerSnapshot.rowCount = 0;
    for (const PlayerRow& row : rows)
        playerSnapshot.rows[playerSnapshot.rowCount++] = row;
    SortPlayerSnapshot();
    std::string ids;
    for (int i = 0; i < playerSnapshot.rowCount; ++i)
        ids += std::to_string(playerSnapshot.rows[i].id) + (playerSnapshot.rows[i].isLocal ? "L " : " ");
    return ids;
}

// The order by id and by score in their usual directions, friends not put first.
std::string SortedIds(std::initializer_list<PlayerRow> rows, SortOrder order)
{
    return SortedIds(rows, order, SortsDescendingByDefault(order), false);
}

// Every column both ways, with friends first and without: ties by ascending id whatever the
// direction ("bob" and "BOB" are one name to the order), the local row always first, also when
// it is a friend itself.
TEST(SortPlayerSnapshot, EachColumnBothWaysFriendsFirstOrNot)
{
    SortSetting restore;
    struct Case {
        SortOrder column;
        bool descending;
        const char* plain;         // friends among the others
        const char* friendsFirst;  // friends 0 and 7 right after the local row
    };
    const Case cases[] = {
        {Id, false, "30L 0 2 4 7 9 12 ", "30L 0 7 2 4 9 12 "},
        {Id, true, "30L 12 9 7 4 2 0 ", "30L 7 0 12 9 4 2 "},
        {Score, true, "30L 0 4 9 2 12 7 ", "30L 0 7 4 9 2 12 "},
        {Score, false, "30L 7 12 2 4 9 0 ", "30L 7 0 12 2 4 9 "},
        {Name, false, "30L 4 2 9 12 0 7 ", "30L 0 7 4 2 9 12 "},
        {Name, true, "30L 7 0 12 2 9 4 ", "30L 7 0 12 2 9 4 "},
        {Ping, false, "30L 7 2 0 9 12 4 ", "30L 7 0 2 9 12 4 "},
        {Ping, true, "30L 4 0 9 12 2 7 ", "30L 0 7 4 9 12 2 "},
    };
    for (bool localIsFriend : {false, true}) {
        // The local row would come last in every order: highest id, a name from the end of the
        // alphabet, a low score and the highest ping.
        const std::initializer_list<PlayerRow> players = {
            MakeNamedRow(9, "bob", 10, 50),       MakeNamedRow(4, "Alice", 10, 120),
            MakeNamedRow(12, "charlie", -5, 50),  MakeNamedRow(2, "BOB", 0, 7),
            MakeNamedRow(30, "Zed", -1, 300, localIsFriend, true),
            MakeNamedRow(0, "dave", 250, 50, true), MakeNamedRow(7, "Eve", -100, 0, true),
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(FormatSortOrder(c.column)) + (c.descending ? " high to low" : " low to high") +
                         (localIsFriend ? ", the local player a friend" : ""));
            EXPECT_EQ(SortedIds(players, c.column, c.descending, false), c.plain);
            EXPECT_EQ(SortedIds(players, c.column, c.descending, true), c.friendsFirst);
        }
    }
}

// Names compare by the system's case mapping of its ANSI code page: on a Windows-1251 system
// "\xC0\xED\xED\xE0" is "Анна". Bytes 0xC0..0xDE fold to 0xE0..0xFE alike in 1251 and 1252
// (but 0xD7), so these names order the same on either; by their bytes alone the capitals would
// all come before the small letters.
TEST(SortPlayerSnapshot, NamesIgnoreCaseInTheAnsiCodePage)
{
    SortSetting restore;
    char folded[] = "\xC0\xC2\xC5\xD0";
    CharLowerBuffA(folded, 4);
    if (std::string(folded) != "\xE0\xE2\xE5\xF0")
        GTEST_SKIP() << "code page " << GetACP() << " folds these bytes otherwise";
    const std::initializer_list<PlayerRow> players = {
        MakeNamedRow(1, "\xC2\xC5\xD0\xC0", 0, 0),      // ВЕРА
        MakeNamedRow(2, "\xE1\xEE\xF0\xE8\xF1", 0, 0),  // борис
        MakeNamedRow(3, "\xC0\xED\xED\xE0", 0, 0),      // Анна
        MakeNamedRow(4, "zoe", 0, 0),
        MakeNamedRow(5, "\xE2\xE5\xF0\xE0", 0, 0),      // вера: the same name as ВЕРА
        MakeNamedRow(6, "Adam", 0, 0),
    };
    EXPECT_EQ(SortedIds(players, Name, false, true), "6 4 3 2 1 5 ");
    EXPECT_EQ(SortedIds(players, Name, true, true), "1 5 2 3 4 6 ");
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
    const PlayerRow rows[] = {MakeNamedRow(1, "ann", 5, 9),        MakeNamedRow(2, "ANN", 5, 9, true),
                              MakeNamedRow(3, "bo", -5, 1),        MakeNamedRow(0, "cy", 0, 0, false, true),
                              MakeNamedRow(-1, "Ann", 9, 9, true, true)};
    for (SortOrder order : {Id, Score, Name, Ping}) {
        for (bool descending : {false, true}) {
            for (bool friendsFirst : {false, true}) {
                settings.sort = order;
                settings.sortDescending = descending;
                settings.friendsFirst = friendsFirst;
                for (const PlayerRow& a : rows) {
                    EXPECT_FALSE(PlayerRowLess(a, a)) << a.id;
                    for (const PlayerRow& b : rows)
                        EXPECT_FALSE(PlayerRowLess(a, b) && PlayerRowLess(b, a)) << a.id << " " << b.id;
                }
            }
        }
    }
    PlayerRow low = MakeRow(1, 0), high = MakeRow(2, 50);
    settings = ScoreboardSettings{};
    EXPECT_TRUE(PlayerRowLess(low, high));
    settings.sort = Score;
    settings.sortDescending = true;
    EXPECT_TRUE(PlayerRowLess(high, low));
    high.isFriend = true;
    settings.sort = Id;
    settings.friendsFirst = true;
    EXPECT_TRUE(PlayerRowLess(high, low)) << "a friend before a lower id";
}

TEST(SortPlayerSnapshot, FullSnapshotInScoreOrder)
{
    SortSetting restore;
    settings = ScoreboardSettings{};
    settings.sort = Score;
    settings.sortDescending = true;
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

// A name of a small pool in random capitals, so that many rows share one name to the order.
void DrawName(std::mt19937& random, char (&name)[32])
{
    static const char* const pool[] = {"ann", "bo_b", "cy", "dmitri", "[eve]", "zz", "a", "ann_2"};
    const char* base = pool[random() % (sizeof pool / sizeof pool[0])];
    int length = 0;
    for (; base[length] != '\0'; ++length)
        name[length] = static_cast<char>(random() % 2 ? std::toupper(base[length]) : base[length]);
    name[length] = '\0';
}

// The snapshot is sorted by rank (or, by name, by comparison of the folded names) and each row
// then moved once; the order must be exactly the one PlayerRowLess gives, in every column and
// direction, friends first or not, whatever the input: shuffled or in slot order, several local
// rows, ids and values over the whole 32-bit range, many equal values and names.
TEST(SortPlayerSnapshot, OrdersExactlyAsPlayerRowLess)
{
    SortSetting restore;
    struct OrderCase {
        const char* why;
        bool shuffled;
        int32_t idStride;   // remote ids are id * stride + idBase
        int32_t idBase;
        int32_t valueSpan;  // scores and pings drawn from [-span/2, span/2), or the whole range for 0
        int localRows;
    };
    const OrderCase cases[] = {
        {"rows in slot order, as the rebuild leaves them", false, 1, 0, 301, 1},
        {"shuffled rows", true, 1, 0, 200, 1},
        {"no local row, few distinct values", true, 1, 0, 3, 0},
        {"ids and values over the whole range", true, 4276789, -2147000000, 0, 3},
        {"slot order, descending ids", false, -1, 1003, 50, 2},
    };
    std::mt19937 random(99);
    const auto drawValue = [&random](int32_t span) {
        const uint32_t draw = random();
        return span == 0 ? static_cast<int32_t>(draw) : static_cast<int32_t>(draw % span) - span / 2;
    };
    static PlayerRow rows[SnapshotCapacity];
    for (const OrderCase& c : cases) {
        int count = 0;
        for (int local = 0; local < c.localRows; ++local)
            rows[count++] = MakeRow(local == 0 ? -1 : 5000 + local, static_cast<int32_t>(random()), true);
        while (count < SnapshotCapacity) {
            const int32_t id = (count - c.localRows) * c.idStride + c.idBase;
            rows[count++] = MakeRow(id, drawValue(c.valueSpan));
        }
        for (int i = 0; i < count; ++i) {
            rows[i].ping = drawValue(c.valueSpan);
            rows[i].isFriend = random() % 8 == 0;
            DrawName(random, rows[i].name);
        }
        rows[SnapshotCapacity - 1].score = rows[SnapshotCapacity - 2].ping = INT32_MIN;
        rows[SnapshotCapacity - 2].score = rows[SnapshotCapacity - 1].ping = INT32_MAX;
        if (c.shuffled)
            std::shuffle(rows, rows + count, random);
        for (SortOrder order : {Id, Score, Name, Ping}) {
            for (int way = 0; way < 4; ++way) {
                settings.sort = order;
                settings.sortDescending = way % 2 == 1;
                settings.friendsFirst = way >= 2;
                SCOPED_TRACE(std::string(c.why) + ", by " + FormatSortOrder(order) +
                             (settings.sortDescending ? " high to low" : "") +
                             (settings.friendsFirst ? ", friends first" : ""));
                std::memcpy(playerSnapshot.rows, rows, sizeof rows);
                playerSnapshot.rowCount = count;
                static PlayerRow expected[SnapshotCapacity];
                std::memcpy(expected, rows, sizeof rows);
                std::sort(expected, expected + count, PlayerRowLess);

                SortPlayerSnapshot();
                for (int i = 0; i < count; ++i) {
                    const PlayerRow& row = playerSnapshot.rows[i];
                    ASSERT_EQ(row.id, expected[i].id) << "row " << i;
                    ASSERT_EQ(row.isLocal, expected[i].isLocal) << "row " << i;
                    ASSERT_EQ(row.score, expected[i].score) << "row " << i;
                    ASSERT_EQ(row.ping, expected[i].ping) << "row " << i;
                    ASSERT_STREQ(row.name, expected[i].name) << "row " << i << ": the row moved whole";
                }
            }
        }
    }
}

// The order by name is kept across refreshes (each slot's name keeps its rank until it changes);
// over a server's timeline of joins, leaves, new names in slots, names moving to other slots and
// names equal but for their case, each refresh (the rows in slot order, marked, then sorted) must
// list exactly what a full sort by PlayerRowLess lists, both ways, friends first or not, also when
// the watch met a new name before the refresh did.
TEST(SortPlayerSnapshot, TheKeptNameOrderListsAsAFullSortOverJoinsAndLeaves)
{
    SortSetting restore;
    ParseFriendNames(friendList, "ann,Dmitri,zz", false);
    ForgetKeptSlots();
    std::mt19937 random(31);
    std::string server[MaxPlayerSlots];  // each slot's name; "" for a free slot
    for (int slot = 0; slot < MaxPlayerSlots; slot += 2)
        server[slot] = "p" + std::to_string(random() % 5000);
    const auto newName = [&random](int step) {
        static const char* const names[] = {"ann", "ANN", "Dmitri", "dmitri", "zz", "Zz", "[eve]", "bob"};
        return random() % 3 == 0 ? std::string(names[random() % 8]) : "n" + std::to_string(step) + "_" +
                                                                            std::to_string(random() % 100);
    };
    for (int step = 0; step < 40; ++step) {
        // What changes on the server this second: a few leave, a few join, a few take new names,
        // one moves to another slot (a name the kept order has under its old slot).
        for (int change = 0; change < 6; ++change) {
            const int slot = static_cast<int>(random() % MaxPlayerSlots);
            switch (change % 3) {
            case 0: server[slot].clear(); break;
            case 1: server[slot] = newName(step); break;
            default:
                if (!server[slot].empty()) {
                    const int other = static_cast<int>(random() % MaxPlayerSlots);
                    server[other] = server[slot];
                    server[slot].clear();
                }
            }
        }
        // The watch meets some of the new names first.
        if (step % 4 == 1)
            for (int slot = 0; slot < MaxPlayerSlots; slot += 7) {
                char name[32] = {};
                std::snprintf(name, sizeof name, "%s", server[slot].c_str());
                if (name[0] != '\0')
                    KeepSlotName(slot, name);
            }
        for (SortOrder order : {Name, Score}) {
            for (int way = 0; way < 4; ++way) {
                settings.sort = order;
                settings.sortDescending = way % 2 == 1;
                settings.friendsFirst = way >= 2;
                SCOPED_TRACE("step " + std::to_string(step) + ", by " + FormatSortOrder(order) +
                             (settings.sortDescending ? " high to low" : "") +
                             (settings.friendsFirst ? ", friends first" : ""));
                playerSnapshot.rowCount = 0;
                playerSnapshot.rows[playerSnapshot.rowCount++] = MakeNamedRow(7, "Local", 0, 0, false, true);
                for (int slot = 0; slot < MaxPlayerSlots; ++slot)
                    if (!server[slot].empty())
                        playerSnapshot.rows[playerSnapshot.rowCount++] =
                            MakeNamedRow(slot, server[slot].c_str(), slot % 13, slot % 7);
                MarkPlayerRows();
                static PlayerRow expected[SnapshotCapacity];
                std::memcpy(expected, playerSnapshot.rows, sizeof expected);
                std::sort(expected, expected + playerSnapshot.rowCount, PlayerRowLess);

                SortPlayerSnapshot();
                for (int i = 0; i < playerSnapshot.rowCount; ++i) {
                    ASSERT_EQ(playerSnapshot.rows[i].id, expected[i].id) << "row " << i;
                    ASSERT_STREQ(playerSnapshot.rows[i].name, expected[i].name) << "row " << i;
                }
            }
        }
    }
    ParseFriendNames(friendList, "", false);
}

}  // namespace

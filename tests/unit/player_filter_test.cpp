// Finding players: which rows of a full snapshot (the local player and all 1,004 slots) a query lets
// through, in the snapshot's own order.
#include "scoreboard/player_filter.h"

#include "core/ansi_chars.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int32_t localId = -1;  // a build that cannot read the local player's id
const char* const firstNames[] = {"Anna", "Boris", "Chen", "Dmitri", "Eva"};

void SetRow(PlayerRow& row, int32_t id, const char* name, bool local = false)
{
    row = PlayerRow{};
    row.id = id;
    std::snprintf(row.name, sizeof row.name, "%s", name);
    WidenPlayerName(row);
    row.isLocal = local;
}

// Index 0 is the local player "Mira_Local" without an id; then every id 0..1003 in order, named
// after firstNames[id % 5] and a letter from p to z (no digits: digits find players by id alone).
// Ids 11 and 22 carry names of their own.
const PlayerSnapshot& FullSnapshot()
{
    static PlayerSnapshot snapshot = [] {
        PlayerSnapshot s{};
        SetRow(s.rows[0], localId, "Mira_Local", true);
        int32_t index = 1;
        for (int32_t id = 0; id < MaxPlayerSlots; ++id) {
            std::string name = firstNames[id % 5];
            name += "_" + std::string(1, static_cast<char>('p' + id % 11));
            SetRow(s.rows[index++], id, name.c_str());
        }
        s.rowCount = index;
        // Names of their own, in place of a Boris and a Chen.
        SetRow(s.rows[12], 11, "Longest_Player_Name_Here");  // 24 characters
        SetRow(s.rows[23], 22, "\xC5sa_\xD6lund");           // Latin-1 capitals
        return s;
    }();
    return snapshot;
}

std::vector<int32_t> ListedIds(const PlayerSnapshot& snapshot, const PlayerFilter& filter)
{
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < filter.count; ++k)
        ids.push_back(snapshot.rows[filter.rows[k]].id);
    return ids;
}

// The ids the snapshot would list for `listed`, in its order (the local row first).
std::vector<int32_t> IdsWhere(const std::function<bool(int32_t)>& listed)
{
    const PlayerSnapshot& s = FullSnapshot();
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < s.rowCount; ++i)
        if (listed(s.rows[i].id))
            ids.push_back(s.rows[i].id);
    return ids;
}

bool HasOwnName(int32_t id) { return id == 11 || id == 22; }

TEST(PlayerFilter, FullSnapshotHasEveryRow)
{
    ASSERT_EQ(FullSnapshot().rowCount, 1005);
    ASSERT_EQ(std::strlen(FullSnapshot().rows[12].name), 24u);
}

TEST(PlayerFilter, QueriesListTheMatchingRowsInTheSnapshotsOrder)
{
    struct Case {
        const char* query;
        std::function<bool(int32_t)> listed;
    };
    const Case cases[] = {
        {"", [](int32_t) { return true; }},
        {"a", [](int32_t id) { return id == localId || id % 5 == 0 || id % 5 == 4 || HasOwnName(id); }},
        {"aNnA", [](int32_t id) { return id % 5 == 0; }},
        {"ANNA_P", [](int32_t id) { return id % 5 == 0 && id % 11 == 0; }},
        {"eva_", [](int32_t id) { return id % 5 == 4 && !HasOwnName(id); }},
        {"51", [](int32_t id) { return id == 51 || (id >= 510 && id <= 519); }},
        {"5", [](int32_t id) { return id == 5 || (id >= 50 && id <= 59) || (id >= 500 && id <= 599); }},
        {"1", [](int32_t id) { return id == 1 || (id >= 10 && id <= 19) || (id >= 100 && id <= 199) || id >= 1000; }},
        {"0", [](int32_t id) { return id == 0; }},
        {"1003", [](int32_t id) { return id == 1003; }},
        {"1004", [](int32_t) { return false; }},
        {"007", [](int32_t) { return false; }},
        {"zzz", [](int32_t) { return false; }},
        {"LONGEST_PLAYER_NAME_HERE", [](int32_t id) { return id == 11; }},  // 24 characters
        {"longest_player_name_here!", [](int32_t) { return false; }},       // longer than the name
        {"mira", [](int32_t id) { return id == localId; }},                  // the local row matches
        {"_local", [](int32_t id) { return id == localId; }},
        {"boris_x", [](int32_t id) { return id % 5 == 1 && id % 11 == 8; }},
    };
    const PlayerSnapshot& snapshot = FullSnapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("query \"") + c.query + "\"");
        PlayerFilter filter;
        ApplyPlayerFilter(snapshot, c.query, filter);
        EXPECT_EQ(filter.active, c.query[0] != '\0');
        const std::vector<int32_t> expected = IdsWhere(c.listed);
        EXPECT_EQ(ListedIds(snapshot, filter), expected);
        for (int32_t k = 1; k < filter.count; ++k)
            ASSERT_LT(filter.rows[k - 1], filter.rows[k]) << "the snapshot's order";
    }
}

// The system's own case mapping of its ANSI code page: whatever it lowers a capital to, the
// lowered query finds the capital.
TEST(PlayerFilter, CapitalsOfTheAnsiCodePageFoldByTheSystemsMapping)
{
    char lowered[] = "\xC5sa_\xD6l";
    CharLowerBuffA(lowered, static_cast<DWORD>(std::strlen(lowered)));
    PlayerFilter filter;
    ApplyPlayerFilter(FullSnapshot(), lowered, filter);
    EXPECT_EQ(ListedIds(FullSnapshot(), filter), std::vector<int32_t>{22}) << "code page " << GetACP();
}

// A snapshot of fewer rows than its capacity: only rows below rowCount are asked, and a count past
// the capacity stops at it.
TEST(PlayerFilter, OnlyTheSnapshotsRowsAreAsked)
{
    static PlayerSnapshot snapshot;
    snapshot = FullSnapshot();
    snapshot.rowCount = 3;  // Mira_Local, Anna_p (0), Boris_q (1)
    PlayerFilter filter;
    ApplyPlayerFilter(snapshot, "a", filter);
    EXPECT_EQ(ListedIds(snapshot, filter), (std::vector<int32_t>{localId, 0}));
    snapshot.rowCount = SnapshotCapacity + 50;
    ApplyPlayerFilter(snapshot, "", filter);
    EXPECT_EQ(filter.count, SnapshotCapacity);
}

}  // namespace

namespace {

// Names and the query in another system's code page, as the plug-in widens both (the lead-byte
// table filled for it): Cyrillic capitals of 1251 found by their lower case, and in 932 a query
// that is the trail byte of a double-byte character finds nothing inside it.
TEST(PlayerFilter, NamesAndQueryOfAnotherCodePageCompareAsTheirCharacters)
{
    struct CodePage {
        explicit CodePage(uint32_t page) { FillAnsiLeadBytes(page); }
        ~CodePage() { FillAnsiLeadBytes(CP_ACP); }
    };
    static PlayerSnapshot snapshot;
    {
        CodePage cyrillic(1251);
        snapshot = PlayerSnapshot{};
        SetRow(snapshot.rows[0], 7, "\xDF\xD0\xCE\xD1\xCB\xC0\xC2\xC0_\xA8\xEB\xEA\xE8\xED\xE0");  // ЯРОСЛАВА_Ёлкина
        SetRow(snapshot.rows[1], 8, "Yaroslav");
        snapshot.rowCount = 2;
        PlayerFilter filter;
        ApplyPlayerFilter(snapshot, "\xFF\xF0\xEE", filter);  // "яро"
        EXPECT_EQ(ListedIds(snapshot, filter), std::vector<int32_t>{7});
        EXPECT_EQ(FindQueryInName(filter, snapshot.rows[0].wideName), 0);
        EXPECT_EQ(filter.matchAt[0], 0) << "kept for the panel as the row is listed";
        ApplyPlayerFilter(snapshot, "\xB8\xEB\xEA", filter);  // "ёлк"
        EXPECT_EQ(ListedIds(snapshot, filter), std::vector<int32_t>{7});
        EXPECT_EQ(FindQueryInName(filter, snapshot.rows[0].wideName), 9) << "units of the wide name";
        EXPECT_EQ(filter.matchAt[0], 9) << "kept for the panel as the row is listed";
    }
    {
        CodePage japanese(932);
        snapshot = PlayerSnapshot{};
        SetRow(snapshot.rows[0], 3, "A\x95\x5C_B");  // A表_B: 表 is 95 5C
        snapshot.rowCount = 1;
        PlayerFilter filter;
        ApplyPlayerFilter(snapshot, "\\", filter);
        EXPECT_EQ(filter.count, 0) << "the trail byte of 表 is no backslash of the name";
        ApplyPlayerFilter(snapshot, "\x95\x5C", filter);
        EXPECT_EQ(ListedIds(snapshot, filter), std::vector<int32_t>{3});
        EXPECT_EQ(FindQueryInName(filter, snapshot.rows[0].wideName), 1);
        EXPECT_EQ(filter.matchAt[0], 1) << "kept for the panel as the row is listed";
    }
}

}  // namespace

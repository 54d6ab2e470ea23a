/*
 * Tests how scoreboard rows are read from the client's memory, with a fake pool in place of that
 * memory. A test makes a FakePlayerPool for one build, fills or damages it, calls
 * BuildPlayerSnapshot and reads the global playerSnapshot. The reader takes no arguments and
 * reaches the fake through shared state, so the fake must exist before the call. The local player
 * comes first where it has a row, then the remote players by rising slot id. Unreadable data may
 * cost a row or end the walk, but must not bring the reader down.
 */
#include "client/address_book.h"
#include "fakes/fake_player_pool.h"
#include "scoreboard/player_color.h"
#include "scoreboard/player_snapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The index is not compared with rowCount; a row at or past the count is not part of the last
// snapshot.
const PlayerRow& Row(int index) { return playerSnapshot.rows[index]; }

std::string Describe(ClientBuild build) { return "build " + std::to_string(build); }

// What a build offers the reader.
struct BuildCase {
    ClientBuild build;
    bool localRow;        // a local row at all
    // Builds 3 and 6 get -1 although the fake is given id 7. The 0 of build 4 is not compared, as
    // that build has no local row.
    int32_t localId;      // the id it gets
    bool localColorRead;  // builds 1 and 2 with a colour method
    // Without them, on builds 2 and 4, a remote row has score 0, ping 0 and the default colour,
    // and a name the string object does not yield costs the row.
    bool getters;         // remote score, ping, colour and name getters
};

const BuildCase buildCases[] = {
    {1, true, 7, true, true},
    {2, true, 7, false, false},
    {3, true, -1, false, true},
    {4, false, 0, false, false},
    {5, true, 7, false, true},
    {6, true, -1, false, true},
};

struct RemoteCase {
    uint16_t id;
    const char* name;
    int32_t score, ping;
    uint32_t clientColor;
};

const RemoteCase listedRemotes[] = {
    {0, "Alpha", 5, 60, 0x000000FF},
    {5, "Bravo_On_The_Heap_20", 9, 120, 0xFF0000FF},  // 20 characters: a heap string
    {1003, "Zulu", -3, 200, 0},
};

// Five remote players go in but three can be listed: slot 9 gets a zero in-use word and slot 10 a
// non-zero skip word.
void AddStandardPlayers(FakePlayerPool& fake)
{
    fake.SetLocalPlayer(7, "LocalHero", 12, 34, 0x00FF00FF);
    for (const RemoteCase& remote : listedRemotes)
        fake.AddRemotePlayer(remote.id, remote.name, remote.score, remote.ping, remote.clientColor);
    fake.AddRemotePlayer(9, "NotInUse", 1, 1, 0);
    fake.SetSlotWord(9, 0);
    fake.AddRemotePlayer(10, "Skipped", 1, 1, 0);
    fake.SetSkipWord(10, 1);
}

TEST(BuildPlayerSnapshot, ReadsEachBuildAsItKeepsItsPlayers)
{
    for (const BuildCase& c : buildCases) {
        SCOPED_TRACE(Describe(c.build));
        FakePlayerPool fake(c.build);
        AddStandardPlayers(fake);

        int32_t count = BuildPlayerSnapshot();
        // Build 1 gives 1 + 3 = 4 rows with the remotes from row 1; build 4 gives 3 rows with the
        // remotes from row 0.
        int32_t first = c.localRow ? 1 : 0;
        // Asserted rather than expected, because with a wrong count the checks below would compare
        // the wrong rows.
        ASSERT_EQ(count, first + 3);
        EXPECT_EQ(playerSnapshot.rowCount, count);

        if (c.localRow) {
            EXPECT_TRUE(Row(0).isLocal);
            EXPECT_EQ(Row(0).id, c.localId);
            EXPECT_STREQ(Row(0).name, "LocalHero");
            EXPECT_EQ(Row(0).score, 12);
            EXPECT_EQ(Row(0).ping, 34);
            // Build 1 turns 0x00FF00FF into 0xFF00FF00. The other local rows are plain white,
            // which differs from the default colour of the remote rows.
            EXPECT_EQ(Row(0).color, c.localColorRead ? ToDisplayColor(0x00FF00FF) : 0xFFFFFFFFu);
        }
        for (int i = 0; i < 3; ++i) {
            const RemoteCase& remote = listedRemotes[i];
            const PlayerRow& row = Row(first + i);
            SCOPED_TRACE(remote.name);
            EXPECT_FALSE(row.isLocal);
            EXPECT_EQ(row.id, remote.id);
            EXPECT_STREQ(row.name, remote.name);
            EXPECT_EQ(row.score, c.getters ? remote.score : 0);
            EXPECT_EQ(row.ping, c.getters ? remote.ping : 0);
            // Zulu's client colour is 0, so its row has the default colour with or without
            // getters; Bravo's 0xFF0000FF becomes 0xFFFF0000 where they exist.
            EXPECT_EQ(row.color, c.getters ? ToDisplayColor(remote.clientColor) : 0xFFE6E8EFu);
        }
        EXPECT_EQ(fake.calls.localColor, c.localColorRead ? 1 : 0) << "the local colour method only on the direct path";
        EXPECT_EQ(fake.calls.remoteName, 0) << "readable name strings need no getter";
        EXPECT_EQ(fake.calls.wrongObject, 0);
        EXPECT_EQ(fake.calls.wrongId, 0);
    }
}

TEST(BuildPlayerSnapshot, UnknownBuildOrMissingClientYieldsNoRows)
{
    {
        FakePlayerPool fake(0);  // memory laid out as build 1, but the build is not known
        AddStandardPlayers(fake);
        // The leftover 99 shows that the reader resets rowCount itself and does not merely return
        // 0.
        playerSnapshot.rowCount = 99;
        EXPECT_EQ(BuildPlayerSnapshot(), 0);
        EXPECT_EQ(playerSnapshot.rowCount, 0);
        // An unknown build has to stop the reader before it calls any of these three client
        // functions.
        EXPECT_EQ(fake.calls.localName + fake.calls.remoteScore + fake.calls.localColor, 0);
    }
    {
        FakePlayerPool fake(1);
        AddStandardPlayers(fake);
        loadedClient.base = 0;  // samp.dll not found yet
        EXPECT_EQ(BuildPlayerSnapshot(), 0);
    }
}

TEST(BuildPlayerSnapshot, BrokenPointerChainYieldsNoRows)
{
    // Listed in the order the pointers are followed. Each case breaks one link and leaves the
    // other two as the fake set them.
    enum Link { NetGame, Pools, Pool };
    struct ChainCase {
        Link link;
        uintptr_t value;  // 1: the fake's no-access page
        const char* why;
    };
    const ChainCase cases[] = {
        {NetGame, 0, "client not connected"},        {NetGame, 0x1000, "below the user range"},
        {NetGame, 1, "net game object faults"},      {Pools, 0x7FFF0000, "pools above the user range"},
        {Pools, 1, "pools object faults"},           {Pool, 0, "no player pool yet"},
        {Pool, 1, "player pool faults"},
    };
    for (const ChainCase& c : cases) {
        FakePlayerPool fake(1);
        AddStandardPlayers(fake);
        // The no-access page has an address only once the fake exists, so the table holds 1 as a
        // marker that is swapped here. The other values are used as they stand.
        uintptr_t value = c.value == 1 ? fake.NoAccessAddress() : c.value;
        if (c.link == NetGame)
            fake.SetNetGamePointer(value);
        else if (c.link == Pools)
            fake.SetPoolsPointer(value);
        else
            fake.SetPoolPointer(value);
        playerSnapshot.rowCount = 99;
        EXPECT_EQ(BuildPlayerSnapshot(), 0) << c.why;
        EXPECT_EQ(playerSnapshot.rowCount, 0) << c.why;
    }
}

// Names the string object cannot give: the getter steps in where the build has one.
TEST(BuildPlayerSnapshot, RemoteNameFallsBackToTheGetter)
{
    // The string object's text is refused at 29, 30 and 31 characters, so slots 1, 2, 3 and 5 need
    // the getter. The 20 characters of Bravo in the standard players pass.
    const std::string len29(29, 'a'), len30(30, 'b'), len31(31, 'c'), len40(40, 'd'), len20(20, 'e');
    for (const BuildCase& c : buildCases) {
        SCOPED_TRACE(Describe(c.build));
        FakePlayerPool fake(c.build);
        fake.AddRemotePlayer(1, len29.c_str());
        fake.SetRemoteNameResult(1, "ViaGetter");
        fake.AddRemotePlayer(2, len30.c_str());
        // The getter's answer is not held to the limit of the string object: 40 characters are
        // accepted and cut to the first 31.
        fake.SetRemoteNameResult(2, len40.c_str());
        fake.AddRemotePlayer(3, len31.c_str());
        // A null pointer here and an empty string in slot 5 both mean that there is no name, so
        // neither slot gets a row.
        fake.SetRemoteNameResult(3, nullptr);
        fake.AddRemotePlayer(4, "Short");
        // An inline string claiming 20 characters: its text cannot be 16 bytes long.
        FillStringObject(fake.RemoteNameObject(4), len20.c_str(), 20, 15);
        fake.SetRemoteNameResult(4, "Mended");
        fake.AddRemotePlayer(5, len29.c_str());
        fake.SetRemoteNameResult(5, "");
        fake.AddRemotePlayer(6, "Normal");

        int32_t count = BuildPlayerSnapshot();
        if (!c.getters) {
            ASSERT_EQ(count, 1) << "without a getter only the readable name is listed";
            EXPECT_STREQ(Row(0).name, "Normal");
            continue;
        }
        // Rows 0 to 3 are slots 1, 2, 4 and 6. No local player was set, so no row stands ahead of
        // them.
        ASSERT_EQ(count, 4);
        EXPECT_EQ(Row(0).id, 1);
        EXPECT_STREQ(Row(0).name, "ViaGetter");
        EXPECT_EQ(Row(1).id, 2);
        EXPECT_EQ(std::string(Row(1).name), len40.substr(0, 31));
        EXPECT_EQ(Row(2).id, 4);
        EXPECT_STREQ(Row(2).name, "Mended");
        EXPECT_STREQ(Row(3).name, "Normal");
        // Slots 1 to 5 take one getter call each, including the two that yield no name; slot 6
        // takes none.
        EXPECT_EQ(fake.calls.remoteName, 5);
        EXPECT_EQ(fake.calls.wrongObject, 0);
        EXPECT_EQ(fake.calls.wrongId, 0);
    }
}

// A name string whose text faults is an unreadable name like any other: the getter gives it where
// the build has one, the rest of that row is read as usual, and the walk goes on with the next slot.
TEST(BuildPlayerSnapshot, FaultingNameTextFallsBackToTheGetter)
{
    for (const BuildCase& c : buildCases) {
        SCOPED_TRACE(Describe(c.build));
        FakePlayerPool fake(c.build);
        const char* faulting = reinterpret_cast<const char*>(fake.NoAccessAddress());
        fake.AddRemotePlayer(1, "Before");
        fake.AddRemotePlayer(2, "Unused", 22, 220, 0xFF0000FF);
        // Length 20 with capacity 31 describes a heap string, so the text pointer is followed into
        // the no-access page. The two numbers agree with each other and give no earlier reason to
        // refuse the string.
        FillStringObject(fake.RemoteNameObject(2), faulting, 20, 31);
        fake.SetRemoteNameResult(2, "ViaGetter");
        fake.AddRemotePlayer(3, "Unused");
        FillStringObject(fake.RemoteNameObject(3), faulting, 8, 31);
        fake.SetRemoteNameResult(3, nullptr);  // nor does the getter know a name
        fake.AddRemotePlayer(4, "After");

        int32_t count = BuildPlayerSnapshot();
        // Joining the ids checks the count, the order and the slots in one comparison.
        std::string ids;
        for (int i = 0; i < count; ++i)
            ids += std::to_string(Row(i).id) + " ";
        EXPECT_EQ(ids, c.getters ? "1 2 4 " : "1 4 ");
        EXPECT_STREQ(Row(count - 1).name, "After");
        if (c.getters) {
            EXPECT_STREQ(Row(1).name, "ViaGetter");
            // These are slot 2's own values, so the failed read of the name did not spoil the
            // fields that are read besides it.
            EXPECT_EQ(Row(1).score, 22);
            EXPECT_EQ(Row(1).ping, 220);
            EXPECT_EQ(Row(1).color, 0xFFFF0000u);
        }

        // The same through the one-row reader.
        const PlayerPoolLayout& layout = *GetPoolLayoutOf(c.build);
        // The return value tells whether the slot makes a row: slot 2 does so only with a getter,
        // slot 3 on no build. The offsets and the layout passed in must belong to the same build
        // as the fake.
        PlayerRow row{};
        EXPECT_EQ(ReadRemotePlayerRow(fake.pool, fake.RemoteEntry(2), 2, RemoteNameOffset(c.build),
                                      RemoteSkipOffset(c.build), layout, row),
                  c.getters);
        if (c.getters) {
            EXPECT_STREQ(row.name, "ViaGetter");
        }
        EXPECT_FALSE(ReadRemotePlayerRow(fake.pool, fake.RemoteEntry(3), 3, RemoteNameOffset(c.build),
                                         RemoteSkipOffset(c.build), layout, row));
    }
}

TEST(BuildPlayerSnapshot, LocalRowNeedsItsName)
{
    // These strings must outlive the table, because the cases keep bare pointers to their text.
    const std::string len29(29, 'a'), len40(40, 'd');
    // Build 4 has no case here, since it gives no local row whatever the name is.
    struct LocalNameCase {
        ClientBuild build;
        const char* name;      // where the build keeps it: pool string (1, 2) or getter result (3..6)
        bool hasRow;
        std::string expected;
    };
    const LocalNameCase cases[] = {
        {1, len29.c_str(), false, ""},  // string refused; the local player has no getter fallback
        {2, "Me", true, "Me"},
        {3, "", false, ""},
        {5, nullptr, false, ""},        // the getter returns a null pointer
        {6, len40.c_str(), true, len40.substr(0, 31)},
    };
    for (const LocalNameCase& c : cases) {
        SCOPED_TRACE(Describe(c.build));
        FakePlayerPool fake(c.build);
        // The placeholder only gives std::string-free callers of SetLocalPlayer a non-null text;
        // the null getter result is set after it.
        fake.SetLocalPlayer(3, c.name ? c.name : "unused", 1, 2, 0);
        if (c.name == nullptr)
            fake.SetLocalNameResult(nullptr);
        fake.AddRemotePlayer(8, "Remote");

        // The remote player in slot 8 shows that a missing local name costs that one row: the
        // count falls from 2 to 1 and the remote moves up to row 0.
        ASSERT_EQ(BuildPlayerSnapshot(), c.hasRow ? 2 : 1);
        if (!c.hasRow) {
            EXPECT_FALSE(Row(0).isLocal) << "remote rows start at row 0";
            EXPECT_EQ(Row(0).id, 8);
            continue;
        }
        EXPECT_TRUE(Row(0).isLocal);
        EXPECT_EQ(std::string(Row(0).name), c.expected);
    }
}

TEST(BuildPlayerSnapshot, UnlistableSlotsAreLeftOutAndTheWalkGoesOn)
{
    for (const BuildCase& c : buildCases) {
        SCOPED_TRACE(Describe(c.build));
        FakePlayerPool fake(c.build);
        for (uint16_t id = 0; id < 8; ++id)
            fake.AddRemotePlayer(id, ("P" + std::to_string(id)).c_str(), id, id, 0x000000FF);
        // 0x100 has a zero low byte, so a check of the first byte alone would miss it.
        fake.SetSkipWord(1, 0x100);                        // any non-zero skip word
        fake.SetSlotWord(2, 0);                            // slot not in use
        fake.SetEntryPointer(3, 0);                        // no entry
        fake.SetEntryPointer(4, 0xFFFF);                   // below the user range
        fake.SetEntryPointer(5, fake.NoAccessAddress());   // entry faults
        fake.SetColorSource(6, 0);                         // no colour object: default colour
        // The row is dropped where the score getter runs and faults. Builds 2 and 4 do not call
        // it, so they list slot 7.
        fake.FaultRemoteScore(7);                          // the client faults in its getter

        int32_t count = BuildPlayerSnapshot();
        std::string ids;
        for (int i = 0; i < count; ++i)
            ids += std::to_string(Row(i).id) + " ";
        EXPECT_EQ(ids, c.getters ? "0 6 " : "0 6 7 ");
        // Slots 0 and 6 are listed on each build, so row 1 is slot 6 either way.
        const PlayerRow& six = Row(1);
        EXPECT_EQ(six.color, 0xFFE6E8EFu);
        EXPECT_EQ(Row(0).color, c.getters ? 0xFF000000u : 0xFFE6E8EFu) << "black as the server gave it";
    }
}

TEST(BuildPlayerSnapshot, FullPoolFillsTheSnapshot)
{
    for (ClientBuild build : {1, 4, 5}) {
        SCOPED_TRACE(Describe(build));
        FakePlayerPool fake(build);
        // Id 1003 is also filled as a remote slot and both rows are expected: 1 + 1004 = 1005. The
        // snapshot therefore needs room for one row more than the pool has slots.
        fake.SetLocalPlayer(1003, "Me");
        for (int id = 0; id < 1004; ++id)
            fake.AddRemotePlayer(static_cast<uint16_t>(id), ("Player" + std::to_string(id)).c_str(), id, 0, 0);

        bool hasLocal = build != 4;
        int32_t count = BuildPlayerSnapshot();
        ASSERT_EQ(count, hasLocal ? 1005 : 1004);
        int first = hasLocal ? 1 : 0;
        for (int id = 0; id < 1004; ++id) {
            ASSERT_EQ(Row(first + id).id, id);
            ASSERT_EQ(std::string(Row(first + id).name), "Player" + std::to_string(id));
        }
    }
}

// A fault in the pool's own arrays ends the walk; the rows read so far stay.
TEST(BuildPlayerSnapshot, FaultInTheWalkKeepsTheRowsSoFar)
{
    // A faulting entry costs only its own slot, but here the fault hits the arrays that the walk
    // itself steps through.
    struct WalkFaultCase {
        ClientBuild build;
        uint32_t faultingPage;  // pool offset of the page made inaccessible
        // The leading 1 is the local row. For build 1 the word of slot 7 ends at 0xFFD and that of
        // slot 8 covers 0xFFE to 0x1001, so 8 slots are read. For build 5 slot 29 starts at
        // 0x1FFE, so 29 are read.
        int32_t expectedRows;
        const char* why;
    };
    const WalkFaultCase cases[] = {
        // In-use words from pool + 0xFDE: slots 0..7 lie below 0x1000, slot 8 straddles it.
        {1, 0x1000, 1 + 8, "in-use word of slot 8 faults"},
        // Entry pointers from pool + 0x1F8A: slots 0..28 lie below 0x2000, slot 29 straddles it.
        {5, 0x2000, 1 + 29, "entry pointer of slot 29 faults"},
    };
    for (const WalkFaultCase& c : cases) {
        FakePlayerPool fake(c.build);
        fake.SetLocalPlayer(1, "Me");
        for (int id = 0; id < 1004; ++id)
            fake.AddRemotePlayer(static_cast<uint16_t>(id), "Someone");
        // The page is closed after the pool is filled, because the words of later slots lie in it.
        fake.MakePoolPageNoAccess(c.faultingPage);
        EXPECT_EQ(BuildPlayerSnapshot(), c.expectedRows) << c.why;
        EXPECT_EQ(playerSnapshot.rowCount, c.expectedRows) << c.why;
        // Row 0 is the local player, so row r holds slot r − 1: the last of 9 rows is slot 7, the
        // last of 30 is slot 28.
        EXPECT_EQ(Row(c.expectedRows - 1).id, c.expectedRows - 2) << c.why;
    }
}

}  // namespace

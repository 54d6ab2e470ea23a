// Snapshot rebuilds over player pools of every client build whose memory has been scrambled as
// a client that is loading, unloading or simply not what we expect could leave it: wild pointers,
// pointers into pages that fault, getters that fault or return junk, string objects with absurd
// lengths and capacities, random in-use words. Whatever the pool holds, the reader must come back
// with at most the snapshot's capacity of rows, each with a terminated name that fits its field
// and the same name widened; and the player watch, looking at the same pool after each rebuild,
// must keep its changes, the "Left" list and the names it keeps within their fields.
#include "robustness.h"

#include "client/address_book.h"
#include "core/ansi_chars.h"
#include "fakes/fake_player_pool.h"
#include "scoreboard/kept_slots.h"
#include "scoreboard/left_players.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/player_watch.h"
#include "client/client_requests.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace {

using robustness::Random;

constexpr uint32_t junkSize = 0x10000;

// Readable junk followed by a page that faults, and a reserved range that faults anywhere.
struct JunkMemory {
    uintptr_t junk = 0;      // junkSize random bytes; the page after them is no-access
    uintptr_t reserved = 0;  // 1 MB reserved, never committed

    JunkMemory()
    {
        junk = reinterpret_cast<uintptr_t>(
            VirtualAlloc(nullptr, junkSize + 0x1000, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(reinterpret_cast<void*>(junk + junkSize), 0x1000, PAGE_NOACCESS, &old);
        reserved = reinterpret_cast<uintptr_t>(VirtualAlloc(nullptr, 0x100000, MEM_RESERVE, PAGE_NOACCESS));
    }
    ~JunkMemory()
    {
        VirtualFree(reinterpret_cast<void*>(junk), 0, MEM_RELEASE);
        VirtualFree(reinterpret_cast<void*>(reserved), 0, MEM_RELEASE);
    }
    void Fill(Random& random)
    {
        auto* words = reinterpret_cast<uint32_t*>(junk);
        for (uint32_t i = 0; i < junkSize / 4; ++i)
            words[i] = random.Next();
    }

    // A fresh stretch of junk for each rebuild (all of it would cost more than the rebuild), the
    // tail before the no-access page among them now and then.
    void Scramble(Random& random)
    {
        const uint32_t words = 1024;
        const uint32_t first = random.OneIn(4) ? junkSize / 4 - words : random.Below(junkSize / 4 - words);
        auto* junkWords = reinterpret_cast<uint32_t*>(junk) + first;
        for (uint32_t i = 0; i < words; ++i)
            junkWords[i] = random.Next();
    }
};

void Put32(uintptr_t address, uint32_t value) { std::memcpy(reinterpret_cast<void*>(address), &value, 4); }

// Where a scrambled pointer can lead.
enum class Target { Null, BelowRange, RangeEdges, AboveRange, NoAccess, Reserved, Junk, JunkTail, Image, OtherEntry };
const Target targets[] = {Target::Null,     Target::BelowRange, Target::RangeEdges, Target::AboveRange,
                          Target::NoAccess, Target::Reserved,   Target::Junk,       Target::JunkTail,
                          Target::Image,    Target::OtherEntry};

class PoolScrambler {
public:
    PoolScrambler(FakePlayerPool& fake, JunkMemory& memory, Random& random)
        : fake_(fake), memory_(memory), random_(random)
    {
    }

    uintptr_t WildPointer()
    {
        static const uint32_t edges[] = {0x10000, 0x7FFEFFFF, 0x7FFEFFFC, 0xFFFF};
        static const uint32_t above[] = {0x7FFF0000, 0x80000000, 0xDEADBEEF, 0xFFFFFFFF, 0xC0000000};
        switch (random_.Pick(targets)) {
        case Target::Null: return 0;
        case Target::BelowRange: return random_.Below(0x10000);
        case Target::RangeEdges: return random_.Pick(edges);
        case Target::AboveRange: return random_.Pick(above) - random_.Below(64);
        case Target::NoAccess: return fake_.NoAccessAddress() + random_.Below(0x1000);
        case Target::Reserved: return memory_.reserved + random_.Below(0x100000);
        case Target::Junk: return memory_.junk + random_.Below(junkSize);
        case Target::JunkTail: return memory_.junk + junkSize - 1 - random_.Below(40);
        case Target::Image: return fake_.image + random_.Below(0x2B0000 - 64);
        case Target::OtherEntry: return fake_.RemoteEntry(static_cast<uint16_t>(random_.Below(1004)));
        }
        return 0;
    }

    // A string object whose length, capacity and text pointer may be anything.
    void ScrambleString(uintptr_t object)
    {
        static const uint32_t lengths[] = {0, 1, 15, 16, 27, 28, 29, 31, 32, 255, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        static const uint32_t capacities[] = {0, 15, 16, 31, 0x7FFFFFFF, 0xFFFFFFFF};
        for (uint32_t offset = 0; offset < 16; offset += 4)
            Put32(object + offset, random_.Next());
        if (random_.OneIn(2))
            Put32(object, static_cast<uint32_t>(WildPointer()));
        Put32(object + 16, random_.OneIn(4) ? random_.Next() : random_.Pick(lengths));
        Put32(object + 20, random_.OneIn(4) ? random_.Next() : random_.Pick(capacities));
    }

    // Text that a getter hands back: junk without a terminator, a pointer that faults, or null.
    uintptr_t GetterText()
    {
        if (random_.OneIn(3))
            return fake_.StoreText(random_.OneIn(2) ? "" : "A_Name_Longer_Than_Thirty_One_Characters_Easily");
        return WildPointer();
    }

    void ScrambleSlot(uint16_t id)
    {
        const char* names[] = {"Plain", "Sixteen_Letters_", "Twenty_Eight_Characters_Long", "Exactly_Thirty_One_Characters__"};
        fake_.AddRemotePlayer(id, random_.Pick(names), static_cast<int32_t>(random_.Next()),
                              static_cast<int32_t>(random_.Next()), random_.Next());
        switch (random_.Below(9)) {
        case 0: fake_.SetEntryPointer(id, WildPointer()); break;
        case 1: ScrambleString(fake_.RemoteNameObject(id)); break;
        case 2: fake_.SetColorSource(id, WildPointer()); break;
        case 3: fake_.SetSkipWord(id, random_.Next()); break;
        case 4: fake_.FaultRemoteScore(id); break;
        case 5: {  // a whole entry of junk
            for (uint32_t offset = 0; offset < 64; offset += 4)
                Put32(fake_.RemoteEntry(id) + offset, random_.Next());
            break;
        }
        default: break;  // a sound player among the broken ones
        }
        if (random_.OneIn(3)) {
            ScrambleString(fake_.RemoteNameObject(id));  // the reader falls back to the name getter
            fake_.players[id].nameResult = GetterText();
        }
    }

    void ScrambleLocal()
    {
        fake_.SetLocalPlayer(static_cast<uint16_t>(random_.Next()), "Local_Player_Name", static_cast<int32_t>(random_.Next()),
                             static_cast<int32_t>(random_.Next()), random_.Next());
        if (random_.OneIn(2))
            fake_.local.nameResult = GetterText();
        if (fake_.layoutBuild <= 2 && random_.OneIn(2))
            ScrambleString(fake_.LocalNameObject());
        if (fake_.layoutBuild <= 2 && random_.OneIn(3))
            Put32(fake_.pool + 0x22, static_cast<uint32_t>(WildPointer()));
    }

    // The pointer chain from the image to the pool, bent now and then.
    void ScrambleChain()
    {
        fake_.SetNetGamePointer(fake_.netGame);
        fake_.SetPoolsPointer(fake_.pools);
        fake_.SetPoolPointer(fake_.pool);
        if (!random_.OneIn(12))
            return;
        switch (random_.Below(3)) {
        case 0: fake_.SetNetGamePointer(WildPointer()); break;
        case 1: fake_.SetPoolsPointer(WildPointer()); break;
        default: fake_.SetPoolPointer(WildPointer()); break;
        }
    }

    void ClearSlots()
    {
        const bool all = touchedCount_ > 1004;
        for (int i = 0; i < (all ? 1004 : touchedCount_); ++i) {
            const uint16_t id = all ? static_cast<uint16_t>(i) : touched_[i];
            fake_.SetSlotWord(id, 0);
            fake_.players[id] = FakePlayerPool::Player{};
        }
        touchedCount_ = 0;
    }

    // One pool as the next rebuild finds it.
    void Scramble()
    {
        ClearSlots();
        fake_.ForgetStoredTexts();
        fake_.local = FakePlayerPool::Player{};
        ScrambleChain();
        ScrambleLocal();
        const bool everySlot = random_.OneIn(40);
        const int players = everySlot ? 1004 : static_cast<int>(random_.Below(48));
        for (int i = 0; i < players; ++i) {
            const uint16_t id = everySlot ? static_cast<uint16_t>(i) : static_cast<uint16_t>(random_.Below(1004));
            Touch(id);
            if (everySlot && !random_.OneIn(8))
                fake_.AddRemotePlayer(id, "Full_House");
            else
                ScrambleSlot(id);
        }
        // Random in-use words: slots that claim a player whose entry is whatever was left there.
        for (int i = random_.OneIn(4) ? 64 : 0; i > 0; --i) {
            const uint16_t id = static_cast<uint16_t>(random_.Below(1004));
            Touch(id);
            fake_.SetSlotWord(id, random_.Next() | 1);
            if (random_.OneIn(2))
                fake_.SetEntryPointer(id, WildPointer());
        }
    }

private:
    FakePlayerPool& fake_;
    JunkMemory& memory_;
    Random& random_;
    uint16_t touched_[1004] = {};
    int touchedCount_ = 0;  // above 1004: more were touched than listed, clear them all

    void Touch(uint16_t id)
    {
        if (touchedCount_ < 1004)
            touched_[touchedCount_] = id;
        ++touchedCount_;
    }
};

// What no pool may make the reader return.
std::string CheckSnapshot(int32_t count)
{
    if (count < 0 || count > SnapshotCapacity)
        return "row count " + std::to_string(count);
    if (playerSnapshot.rowCount != count)
        return "stored row count differs from the returned one";
    for (int32_t i = 0; i < count; ++i) {
        const PlayerRow& row = playerSnapshot.rows[i];
        const void* end = std::memchr(row.name, '\0', sizeof row.name);
        if (end == nullptr)
            return "row " + std::to_string(i) + ": name not terminated";
        if (std::strlen(row.name) > 31)
            return "row " + std::to_string(i) + ": name too long";
        // As drawn: widened, one unit for each character of the name, terminated in its field.
        const wchar_t* wideEnd = std::wmemchr(row.wideName, L'\0', 32);
        if (wideEnd == nullptr)
            return "row " + std::to_string(i) + ": wide name not terminated";
        if (wideEnd - row.wideName != CountAnsiChars(row.name))
            return "row " + std::to_string(i) + ": wide name of another length than the name";
        if (row.isLocal && i != 0)
            return "row " + std::to_string(i) + ": a local row after the first";
        if (!row.isLocal && (row.id < 0 || row.id > 1003))
            return "row " + std::to_string(i) + ": remote id " + std::to_string(row.id);
        if ((row.color >> 24) != 0xFF)
            return "row " + std::to_string(i) + ": colour not opaque";
    }
    return "";
}

bool IsTerminatedName(const char (&name)[32]) { return std::memchr(name, '\0', sizeof name) != nullptr; }

// What the watch made of a look at a scrambled pool: its changes and the players who left within
// their counts, every name terminated.
std::string CheckWatch()
{
    if (watchChanges.count < 0 || watchChanges.count > MaxPlayerSlots)
        return "watch changes " + std::to_string(watchChanges.count);
    for (int32_t i = 0; i < watchChanges.count; ++i) {
        const SlotChange& change = watchChanges.changes[i];
        if (!IsPlayerSlot(change.slot) || !IsTerminatedName(change.left) || !IsTerminatedName(change.joined))
            return "watch change " + std::to_string(i) + " of slot " + std::to_string(change.slot);
    }
    if (leftPlayers.count < 0 || leftPlayers.count > maxLeftPlayers)
        return "players who left " + std::to_string(leftPlayers.count);
    for (int32_t k = 0; k < leftPlayers.count; ++k)
        if (!IsTerminatedName(leftPlayers.rows[k].name) || !IsPlayerSlot(leftPlayers.rows[k].id))
            return "player who left " + std::to_string(k);
    for (int32_t slot = 0; slot < MaxPlayerSlots; ++slot)
        if (!IsTerminatedName(KeptSlotOf(slot).name))
            return "kept name of slot " + std::to_string(slot);
    return "";
}

TEST(SnapshotFuzz, ScrambledPoolsOfEveryBuildNeverOverflowOrLeaveUnterminatedNames)
{
    robustness::AreaFigures& area = robustness::Area("snapshot");
    robustness::AreaClock clock(area);
    const int rebuilds = robustness::Count(600, 10000);
    Random random = robustness::RandomFor("snapshot");
    JunkMemory memory;
    ASSERT_NE(memory.junk, 0u);
    ASSERT_NE(memory.reserved, 0u);
    memory.Fill(random);

    const int64_t exceptionsBefore = robustness::ExceptionsSeen();
    int failures = 0;
    uint32_t watchTick = 0;
    for (ClientBuild build = 1; build <= 6; ++build) {
        ForgetPlayerWatch();
        FakePlayerPool fake(build);
        PoolScrambler scrambler(fake, memory, random);
        const int runs = rebuilds / 6 + (build <= rebuilds % 6 ? 1 : 0);
        for (int run = 0; run < runs; ++run) {
            memory.Scramble(random);
            scrambler.Scramble();
            const int32_t count = BuildPlayerSnapshot();
            RequestScoresAndPings(loadedClient);
            ++area.cases;
            std::string problem = CheckSnapshot(count);
            if (problem.empty()) {
                MarkPlayerRows();
                WatchPlayers(watchTick += playerWatchIntervalMs);
                problem = CheckWatch();
            }
            if (!problem.empty() && ++failures <= 5)
                ADD_FAILURE() << "build " << build << ", rebuild " << run << " (seed " << robustness::Seed()
                              << "): " << problem;
        }
        EXPECT_EQ(fake.calls.wrongId, 0) << "build " << build << ": an id with bits above 16 reached a getter";
    }
    ForgetPlayerWatch();
    area.faults += robustness::ExceptionsSeen() - exceptionsBefore;
    EXPECT_EQ(failures, 0);
    EXPECT_GT(area.faults, 0) << "the scrambled pools never made the reader fault: the suite tests nothing";
}

}  // namespace

// What reading and ordering the players costs per refresh: the snapshot rebuild of a full server
// against a plain copy of the same bytes, the whole refresh (rebuild, marks, then sort by score;
// and by name with a hundred friends listed first), and the sort of a full snapshot.
#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_player_pool.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "bench_timing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

PlayerRow copyTarget[SnapshotCapacity];
double refreshPerCopy[7];         // by build, 1..6: rebuild + marks + sort by score over the plain copy
double refreshMicroseconds[7];    // the same refresh, its best time
double friendsRefreshPerCopy[7];  // the same by name, a full friend list first

void FillServer(FakePlayerPool& fake)
{
    fake.SetLocalPlayer(0, "Local_Player_Name");
    for (int id = 0; id < MaxPlayerSlots; ++id) {
        std::string name = id % 2 ? "Player_" + std::to_string(id) : "A_Longer_Heap_Name_" + std::to_string(id);
        fake.AddRemotePlayer(static_cast<uint16_t>(id), name.c_str(), id * 7 % 301, 20 + id % 180, 0x3366CCFF);
    }
}

double CopyMicroseconds()
{
    return MicrosecondsPerCall([] {
        std::memcpy(copyTarget, playerSnapshot.rows, sizeof playerSnapshot.rows);
        KeepWritten(copyTarget);
    });
}

// A hundred of FillServer's players (every tenth, from id 3) on the friend list: the most it holds.
void BefriendHundredPlayers()
{
    ParseFriendNames(friendList, "", false);
    for (int id = 3; friendList.count < maxFriends; id += 10)
        AddFriend(friendList, ("Player_" + std::to_string(id)).c_str());
}

void RefreshOnce()
{
    BuildPlayerSnapshot();
    MarkPlayerRows();
    SortPlayerSnapshot();
}

// The refresh's time over the copy's in the current settings. The emulated machine is shared
// with other jobs and its speed drifts for a second at a time: both figures of the ratio are the
// best of several measurements, the copy's taken right before, so that a burst of load skews
// neither.
double RefreshPerCopy(double copy, const char* what, ClientBuild build, double* microseconds = nullptr)
{
    double nearCopy = std::min(copy, CopyMicroseconds());
    double refresh = std::min({MicrosecondsPerCall(RefreshOnce), MicrosecondsPerCall(RefreshOnce),
                               MicrosecondsPerCall(RefreshOnce)});
    std::printf("  build %d: %-30s %9.2f us per refresh, %6.1f x the copy\n", build, what, refresh,
                refresh / nearCopy);
    if (microseconds != nullptr)
        *microseconds = refresh;
    return refresh / nearCopy;
}

}  // namespace

void BenchSnapshots()
{
    std::printf("Snapshot rebuild, 1004 players and the local player (%u bytes of rows)\n",
                static_cast<unsigned>(sizeof playerSnapshot.rows));
    double copy = CopyMicroseconds();
    std::printf("  plain copy of the rows          %9.2f us\n", copy);
    for (ClientBuild build = 1; build <= 6; ++build) {
        FakePlayerPool fake(build);
        FillServer(fake);
        int32_t rows = BuildPlayerSnapshot();
        double rebuild = MicrosecondsPerCall([] { BuildPlayerSnapshot(); });
        std::printf("  build %d: %4d rows              %9.2f us per rebuild, %6.1f x the copy\n", build, rows,
                    rebuild, rebuild / copy);
        // What the frame hook does each refresh; by score, the costlier of the radix orders, of the
        // rows as the rebuild leaves them (in slot order, scores as FillServer sets them).
        const ScoreboardSettings savedSettings = settings;
        settings.sort = Score;
        settings.sortDescending = true;
        refreshPerCopy[build] = RefreshPerCopy(copy, "rebuild + sort by score", build, &refreshMicroseconds[build]);
        // By name, compared ignoring case, with a full friend list listed first.
        BefriendHundredPlayers();
        settings.sort = Name;
        settings.sortDescending = false;
        settings.friendsFirst = true;
        friendsRefreshPerCopy[build] = RefreshPerCopy(copy, "by name, 100 friends first", build);
        ParseFriendNames(friendList, "", false);
        settings = savedSettings;
    }
}

void PrintRefreshSummary()
{
    for (ClientBuild build = 1; build <= 6; ++build)
        std::printf("refresh/copy build %d: %.1f\n", build, refreshPerCopy[build]);
    // Names widened in the refresh made the rows (and so the copy) larger: the time itself too.
    for (ClientBuild build = 1; build <= 6; ++build)
        std::printf("refresh build %d: %.2f us\n", build, refreshMicroseconds[build]);
    double slowest = 0;
    for (ClientBuild build = 1; build <= 6; ++build) {
        std::printf("refresh friends/copy build %d: %.1f\n", build, friendsRefreshPerCopy[build]);
        slowest = friendsRefreshPerCopy[build] > slowest ? friendsRefreshPerCopy[build] : slowest;
    }
    std::printf("refresh friends/copy: %.1f\n", slowest);  // the slowest build
}

void BenchSort()
{
    std::printf("Sort of 1005 rows\n");
    PlayerRow shuffled[SnapshotCapacity];
    std::mt19937 random(7);
    shuffled[0] = PlayerRow{};
    shuffled[0].isLocal = true;
    for (int id = 0; id < MaxPlayerSlots; ++id) {
        shuffled[id + 1] = PlayerRow{};
        shuffled[id + 1].id = id;
        shuffled[id + 1].score = static_cast<int32_t>(random() % 200) - 50;
        shuffled[id + 1].ping = static_cast<int32_t>(random() % 300);
        std::snprintf(shuffled[id + 1].name, sizeof shuffled[id + 1].name, id % 3 ? "player_%d" : "Player_%d",
                      static_cast<int>(random() % 100000));
    }
    std::shuffle(shuffled, shuffled + SnapshotCapacity, random);
    playerSnapshot.rowCount = SnapshotCapacity;
    auto restore = [&] {
        std::memcpy(playerSnapshot.rows, shuffled, sizeof shuffled);
        KeepWritten(playerSnapshot.rows);
    };
    double restoreOnly = MicrosecondsPerCall(restore);
    const ScoreboardSettings savedSettings = settings;
    for (SortOrder order : {Id, Score, Name, Ping}) {
        settings.sort = order;
        settings.sortDescending = SortsDescendingByDefault(order);
        double total = MicrosecondsPerCall([&] {
            restore();
            SortPlayerSnapshot();
        });
        std::printf("  by %-5s                        %9.2f us per sort (shuffled rows each time)\n",
                    FormatSortOrder(order), total - restoreOnly);
    }
    settings = savedSettings;
}

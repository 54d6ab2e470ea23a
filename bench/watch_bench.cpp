// What the player watch costs a second: one look at a pool of 1,000 players (the slot-in-use words
// and the names read under the fault guard, compared with the second before) per client build,
// when nobody came or went and when ten left and ten joined; and the heap allocations of its looks.
#include "bench_timing.h"
#include "core/friend_list.h"
#include "fakes/fake_player_pool.h"
#include "scoreboard/player_watch.h"

#include <cstdio>
#include <algorithm>
#include <string>

extern "C" volatile long heapAllocations;  // overlay_bench.cpp

namespace {

constexpr int watchedPlayers = 1000;

struct WatchFigures {
    double steadyPerSecond = 0;   // the slowest build's look when nothing changed
    double changingPerSecond = 0; // ... when ten left and ten joined
    long allocations = -1;        // in a hundred looks per build
};
WatchFigures watchFigures;

uint32_t tick = 1000;

// One frame with a look due: a second after the last.
void LookOnce()
{
    tick += playerWatchIntervalMs;
    WatchPlayers(tick);
}

// The names that take the slots, made beforehand so that the looks' allocations count alone.
char joiningNames[2][10][24];

void MakeJoiningNames()
{
    for (int turn = 0; turn < 2; ++turn)
        for (int id = 0; id < 10; ++id)
            std::snprintf(joiningNames[turn][id], sizeof joiningNames[turn][id], "Joined_%d_%d", turn, id);
}

// Ten players leave and ten others take their slots, each second: the first ten slots change
// hands, turn by turn.
void ChangeTenPlayers(FakePlayerPool& fake, int round)
{
    for (uint16_t id = 0; id < 10; ++id)
        fake.AddRemotePlayer(id, joiningNames[round % 2][id]);
}

// The heap allocations of a hundred looks, half of them with players coming and going.
long AllocationsOfLooks(FakePlayerPool& fake)
{
    const long before = heapAllocations;
    for (int round = 0; round < 100; ++round) {
        if (round % 2 == 0)
            ChangeTenPlayers(fake, round);
        LookOnce();
    }
    return heapAllocations - before;
}

}  // namespace

void BenchWatch()
{
    std::printf("Player watch, one look a second at %d players\n", watchedPlayers);
    ParseFriendNames(friendList, "Joined_0_5,Joined_1_7,Player_7", false);
    MakeJoiningNames();
    watchFigures.allocations = 0;
    for (ClientBuild build = 1; build <= 6; ++build) {
        FakePlayerPool fake(build);
        for (int id = 0; id < watchedPlayers; ++id)
            fake.AddRemotePlayer(static_cast<uint16_t>(id),
                                 (id % 2 ? "Player_" + std::to_string(id) : "A_Longer_Heap_Name_" + std::to_string(id))
                                     .c_str());
        ForgetPlayerWatch();
        LookOnce();  // where the watch starts from
        const double steady = std::min(MicrosecondsPerCall(LookOnce), MicrosecondsPerCall(LookOnce));
        int round = 0;
        const double changing = MicrosecondsPerCall([&] {
            ChangeTenPlayers(fake, ++round);
            LookOnce();
        });
        std::printf("  build %d: %9.2f us a look, %9.2f us with ten leaving and ten joining\n", build, steady,
                    changing);
        watchFigures.steadyPerSecond = std::max(watchFigures.steadyPerSecond, steady);
        watchFigures.changingPerSecond = std::max(watchFigures.changingPerSecond, changing);
        watchFigures.allocations += AllocationsOfLooks(fake);
        ForgetPlayerWatch();
    }
    ParseFriendNames(friendList, "", false);
}

void PrintWatchSummary()
{
    std::printf("watch per second: %.1f us\n", watchFigures.steadyPerSecond);
    std::printf("watch per second with joins and leaves: %.1f us\n", watchFigures.changingPerSecond);
    std::printf("watch allocations: %ld\n", watchFigures.allocations);
}

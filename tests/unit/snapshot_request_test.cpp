/*
 * Checks the pacing of score requests. KeepScoresFresh calls the client's refresh function when
 * forced or when at least 1000 ms have passed since the tick stored in ScoreRequestPace, and
 * stores the new tick there. The tests pass the time in as a number and read the fake's call
 * counter, so nothing has to wait.
 */
#include "fakes/fake_player_pool.h"
#include "scoreboard/score_request.h"

#include <gtest/gtest.h>

namespace {

struct RequestStep {
    bool force;
    uint64_t now;
    int refreshCallsAfter;
};

TEST(RequestScoresAndPings, AsksAtMostOnceASecondUnlessForced)
{
    FakePlayerPool fake(3);
    ScoreRequestPace pace = {};
    // The steps share one pace and one counter, so their order matters and the counts are running
    // totals. The forced request at 6001 moves the next due time from 7000 to 7001.
    const RequestStep steps[] = {
        {false, 5000, 1},  // nothing recorded yet
        {false, 5999, 1},
        {false, 6000, 2},  // 1000 ms: due
        {true, 6001, 3},   // the list just opened
        {false, 6500, 3},  // measured from the forced request
        {false, 7000, 3},
        {false, 7001, 4},
    };
    for (const RequestStep& step : steps) {
        KeepScoresFresh(loadedClient, pace, step.force, step.now);
        EXPECT_EQ(fake.calls.refresh, step.refreshCallsAfter) << "at " << step.now;
    }
    EXPECT_EQ(fake.calls.refreshSelf, fake.netGame) << "called on the network-game object";
    EXPECT_EQ(pace.lastTick, 7001u);
}

TEST(RequestScoresAndPings, RecordsTheTimeEvenWhenTheCallCannotBeMade)
{
    {
        FakePlayerPool fake(1);
        ScoreRequestPace pace = {};
        fake.SetNetGamePointer(0);
        KeepScoresFresh(loadedClient, pace, false, 1000);
        EXPECT_EQ(pace.lastTick, 1000u);
        fake.SetNetGamePointer(fake.netGame);
        KeepScoresFresh(loadedClient, pace, false, 1500);
        EXPECT_EQ(fake.calls.refresh, 0) << "throttled by the failed request";
        KeepScoresFresh(loadedClient, pace, false, 2000);
        EXPECT_EQ(fake.calls.refresh, 1);
    }
    {
        FakePlayerPool fake(0);  // unknown build: no layout to find the net game with
        ScoreRequestPace pace = {};
        KeepScoresFresh(loadedClient, pace, true, 3000);
        EXPECT_EQ(fake.calls.refresh, 0);
        EXPECT_EQ(pace.lastTick, 3000u);
    }
    {
        FakePlayerPool fake(5);
        ScoreRequestPace pace = {};
        // The call now leads into the closed page; the check below is reached only if the fault is
        // caught on the way.
        loadedClient.refreshCall = fake.NoAccessAddress();  // the client faults in the call
        KeepScoresFresh(loadedClient, pace, true, 4000);
        EXPECT_EQ(pace.lastTick, 4000u);
    }
}

TEST(RequestScoresAndPings, DoesNothingWithoutTheRefreshCallOrTheClient)
{
    FakePlayerPool fake(1);
    ScoreRequestPace pace = {};
    // A copy is changed, so the global stays intact. Unlike a call that fails, a missing address
    // or module leaves the tick at 0, so the first possible request is not held back.
    ClientModule client = loadedClient;
    client.refreshCall = 0;  // not found in the client's routine
    KeepScoresFresh(client, pace, true, 1000);
    EXPECT_EQ(pace.lastTick, 0u);

    client = loadedClient;
    client.base = 0;  // samp.dll not found yet
    KeepScoresFresh(client, pace, true, 1000);
    EXPECT_EQ(pace.lastTick, 0u);
    EXPECT_EQ(fake.calls.refresh, 0);
}

}  // namespace

#include "client/scoreboard_routine.h"
#include "core/lifecycle.h"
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
    lastScoreRequestTick = 0;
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
        RequestScoresAndPingsAt(step.force, step.now);
        EXPECT_EQ(fake.calls.refresh, step.refreshCallsAfter) << "at " << step.now;
    }
    EXPECT_EQ(fake.calls.refreshSelf, fake.netGame) << "called on the network-game object";
    EXPECT_EQ(lastScoreRequestTick, 7001u);
}

TEST(RequestScoresAndPings, RecordsTheTimeEvenWhenTheCallCannotBeMade)
{
    {
        FakePlayerPool fake(1);
        lastScoreRequestTick = 0;
        fake.SetNetGamePointer(0);
        RequestScoresAndPingsAt(false, 1000);
        EXPECT_EQ(lastScoreRequestTick, 1000u);
        fake.SetNetGamePointer(fake.netGame);
        RequestScoresAndPingsAt(false, 1500);
        EXPECT_EQ(fake.calls.refresh, 0) << "throttled by the failed request";
        RequestScoresAndPingsAt(false, 2000);
        EXPECT_EQ(fake.calls.refresh, 1);
    }
    {
        FakePlayerPool fake(0);  // unknown build: no layout to find the net game with
        lastScoreRequestTick = 0;
        RequestScoresAndPingsAt(true, 3000);
        EXPECT_EQ(fake.calls.refresh, 0);
        EXPECT_EQ(lastScoreRequestTick, 3000u);
    }
    {
        FakePlayerPool fake(5);
        lastScoreRequestTick = 0;
        ScoreboardRefreshCall = fake.NoAccessAddress();  // the client faults in the call
        RequestScoresAndPingsAt(true, 4000);
        EXPECT_EQ(lastScoreRequestTick, 4000u);
    }
}

TEST(RequestScoresAndPings, DoesNothingWithoutTheRefreshCallOrTheClient)
{
    FakePlayerPool fake(1);
    lastScoreRequestTick = 0;
    uintptr_t refresh = ScoreboardRefreshCall;
    ScoreboardRefreshCall = 0;  // not found in the client's routine
    RequestScoresAndPingsAt(true, 1000);
    EXPECT_EQ(lastScoreRequestTick, 0u);

    ScoreboardRefreshCall = refresh;
    HMODULE base = sampBase;
    sampBase = nullptr;  // samp.dll not found yet
    RequestScoresAndPingsAt(true, 1000);
    EXPECT_EQ(lastScoreRequestTick, 0u);
    EXPECT_EQ(fake.calls.refresh, 0);
    sampBase = base;
}

}  // namespace

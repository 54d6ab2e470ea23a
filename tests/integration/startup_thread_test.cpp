// The plug-in's start-up thread inside the simulated game: it waits for samp.dll, patches only
// once the client is there, and gives up or stops quietly otherwise.
#include "sim_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupThread, ClientLoadedLateIsFoundAndThePatchesFollowIt)
{
    sim::RunSetup setup;
    setup.name = "startup_late_client";
    setup.client = "1";
    setup.modules = {sim::pluginModule};
    setup.scenario = "window 320 240\n"
                     "client-delay-ms 4000\n"
                     "frames 100000\n"
                     "at 1 wait-for frame_call_redirected timeout-ms=120000\n"
                     "at 2 wait-for reset_sites_redirected count=26 timeout-ms=60000\n"
                     "at 3 quit\n";
    sim::RunResult run = sim::RunScenario(setup);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();

    const sim::Event* clientLoad = run.First("client_load");
    const sim::Event* redirected = run.First("frame_call_redirected");
    ASSERT_NE(clientLoad, nullptr) << run.Describe();
    ASSERT_NE(redirected, nullptr) << run.Describe();
    EXPECT_GE(clientLoad->ms, 4000);
    EXPECT_GE(redirected->ms, clientLoad->ms + 300) << "the thread lets the client settle for 300 ms";
    EXPECT_EQ(redirected->Text("module"), "Scoreboard.asi");
    EXPECT_TRUE(redirected->Bool("opcode_ok"));
    EXPECT_EQ(run.Events("crash").size(), 0u);
}

TEST(StartupThread, WithoutAClientNothingIsTouchedAndAnUnloadMidWaitIsHarmless)
{
    sim::RunSetup setup;
    setup.name = "startup_no_client";
    setup.client = "";
    setup.modules = {sim::pluginModule};
    setup.scenario = "build none\n"
                     "window 320 240\n"
                     "frames 100000\n"
                     "at 1 wait-ms 1000\n"
                     "at 2 unload-plugins\n"
                     "at 3 wait-ms 2000\n"
                     "at 4 quit\n";
    sim::RunResult run = sim::RunScenario(setup);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("frame_call_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("reset_sites_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.Events("crash").size(), 0u);

    // The game frees the plug-in while its thread still sleeps between looks for the client and
    // then runs on: the thread must not wake up in unmapped code.
    ASSERT_NE(run.First("asi_unload"), nullptr) << run.Describe();
    EXPECT_NE(run.First("exit"), nullptr) << run.Describe();
}

}  // namespace

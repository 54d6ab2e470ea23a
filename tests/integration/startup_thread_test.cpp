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

TEST(StartupThread, WithoutAClientNothingIsTouchedAndDetachEndsTheWaitAtOnce)
{
    sim::RunSetup setup;
    setup.name = "startup_no_client";
    setup.client = "";
    setup.modules = {sim::pluginModule};
    setup.scenario = "build none\n"
                     "window 320 240\n"
                     "frames 100000\n"
                     "at 1 wait-ms 3000\n"
                     "at 2 quit\n";
    sim::RunResult run = sim::RunScenario(setup);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("frame_call_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("reset_sites_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.Events("crash").size(), 0u);

    // The host frees the plug-in while its thread still waits for the client: detach must not
    // sit out its whole 1000 ms wait, the thread notices within one 50 ms sleep.
    const sim::Event* shutdown = run.First("shutdown_begin");
    const sim::Event* unload = run.First("asi_unload");
    ASSERT_NE(shutdown, nullptr) << run.Describe();
    ASSERT_NE(unload, nullptr) << run.Describe();
    EXPECT_LT(unload->ms - shutdown->ms, 900) << run.Describe();
}

}  // namespace

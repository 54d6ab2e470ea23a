// The plug-in's start-up thread inside the simulated game: it waits for samp.dll, patches only
// once the client is there, and gives up or stops quietly otherwise.
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StartupThread, ClientLoadedLateIsFoundAndThePatchesFollowIt)
{
    sim::RunResult run = sim::RunModule("startup_late_client", "1", sim::pluginModule,
                                        "window 320 240\n"
                                        "client-delay-ms 4000\n"
                                        "frames 100000\n"
                                        "at 1 wait-for frame_call_redirected timeout-ms=120000\n"
                                        "at 2 wait-for reset_sites_redirected count=26 timeout-ms=60000\n"
                                        "at 3 quit\n");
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
    sim::RunResult run = sim::RunModule("startup_no_client", "", sim::pluginModule,
                                        "build none\n"
                                        "window 320 240\n"
                                        "frames 100000\n"
                                        "at 1 wait-ms 1000\n"
                                        "at 2 unload-plugins\n"
                                        "at 3 wait-ms 2000\n"
                                        "at 4 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("frame_call_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("reset_sites_redirected"), nullptr) << run.Describe();
    EXPECT_EQ(run.Events("crash").size(), 0u);

    // The game frees the plug-in while its thread still sleeps between looks for the client and
    // then runs on: the thread must not wake up in unmapped code.
    ASSERT_NE(run.First("asi_unload"), nullptr) << run.Describe();
    EXPECT_NE(run.First("exit"), nullptr) << run.Describe();
}

// The client's input object appears seconds after the client: the commands are registered soon
// after it exists (the plug-in retries every 100 ms), once each, on the right object.
TEST(StartupThread, CommandsWaitForTheInputObject)
{
    sim::RunResult run = sim::RunModule("startup_late_input", "5", sim::pluginModule,
                                        "window 320 240\n"
                                        "frames 100000\n"
                                        "input-delay-ms 2500\n"
                                        "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                                        "at 30 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* ready = run.First("input_object_ready");
    ASSERT_NE(ready, nullptr) << run.Describe();
    const std::vector<sim::Event> commands = run.Events("add_command");
    ASSERT_EQ(commands.size(), 2u) << run.Describe();
    EXPECT_EQ(commands[0].Text("name"), "modtab");
    EXPECT_EQ(commands[1].Text("name"), "scoreboard");
    for (const sim::Event& command : commands) {
        EXPECT_TRUE(command.Bool("this_ok"));
        EXPECT_GE(command.ms, ready->ms);
        EXPECT_LE(command.ms, ready->ms + 1000) << "the retry is every 100 ms";
    }
}

// The game frees the plug-in at each stage of its start-up (settling after the client appeared,
// patched but commands not yet registered, fully started) and runs on with TAB, a reset and the
// mouse: the game keeps rendering and no thread or patch lands in unmapped code.
struct UnloadStage {
    const char* name;
    const char* waitFor;  // the event after which the plug-in is freed
};

class StartupUnload : public ::testing::TestWithParam<UnloadStage> {};

TEST_P(StartupUnload, GameRunsOnAfterAFreeLibrary)
{
    const UnloadStage& stage = GetParam();
    const std::string scenario = std::string("window 640 360\n"
                                             "players 8\n"
                                             "frames 100000\n"
                                             "client-delay-ms 500\n"
                                             "at 0 wait-for ") + stage.waitFor + " timeout-ms=240000\n"
                                 "at 0 unload-plugins\n"
                                 "at 2 key-down tab\n"
                                 "at 4 reset 3\n"
                                 "at 6 click 320 150\n"
                                 "at 8 wait-ms 1500\n"
                                 "at 9 key-up tab\n"
                                 "at 10 screenshot after\n"
                                 "at 11 quit\n";
    sim::RunResult run =
        sim::RunModule(std::string("startup_unload_") + stage.name, "3a", sim::pluginModule, scenario);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.Events("crash").size(), 0u);
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    const sim::Event* unloaded = run.First("asi_unload");
    ASSERT_NE(unloaded, nullptr) << run.Describe();

    int64_t framesAfter = 0;
    for (const sim::Event& call : run.Events("frame_fn"))
        framesAfter += call.frame > unloaded->frame && call.Bool("this_ok");
    EXPECT_GT(framesAfter, 5);
    const sim::Event* reset = run.First("device_reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->Bool("ok"));
    EXPECT_FALSE(run.Screenshot("after").empty());
    EXPECT_NE(run.First("exit"), nullptr);
}

const UnloadStage unloadStages[] = {
    {"settling", "client_load"},
    {"patched", "frame_call_redirected"},
    {"started", "add_command name=scoreboard"},
};

INSTANTIATE_TEST_SUITE_P(Stages, StartupUnload, ::testing::ValuesIn(unloadStages),
                         [](const ::testing::TestParamInfo<UnloadStage>& info) { return std::string(info.param.name); });

}  // namespace

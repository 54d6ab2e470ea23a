// A machine without any D3DX 9 runtime: the plug-in still loads, patches and draws its shapes;
// only the text is missing.
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int Brightness(uint32_t rgb) { return (rgb >> 16 & 255) + (rgb >> 8 & 255) + (rgb & 255); }

// Runs as its own ctest entry, whose environment hides every D3DX runtime from Wine (a variable
// Wine reads when a process starts, so it cannot be set from here for the game's process).
TEST(WithoutD3dx, PluginLoadsPatchesAndDrawsThePanelShapes)
{
    const char* flag = std::getenv("SCOREBOARD_EXPECT_NO_D3DX");
    if (flag == nullptr || flag[0] != '1')
        GTEST_SKIP() << "needs a run without D3DX";
    sim::RunResult run = sim::RunModule("without_d3dx", "1", sim::pluginModule,
                                        "window 640 360\n"
                                        "players 12\n"
                                        "frames 100000\n"
                                        "at 0 wait-for add_command name=scoreboard timeout-ms=300000\n"
                                        "at 1 screenshot game\n"
                                        "at 2 key-down tab\n"
                                        "at 8 screenshot panel\n"
                                        "at 9 key-up tab\n"
                                        "at 10 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.Events("crash").size(), 0u);
    ASSERT_NE(run.First("start"), nullptr);
    ASSERT_FALSE(run.First("start")->Bool("d3dx")) << "the game process must have no D3DX";
    ASSERT_NE(run.First("frame_call_redirected"), nullptr) << run.Describe();

    // The panel is in charge of the list: the client's routine is told not to draw.
    const std::vector<sim::Event> calls = run.Events("scoreboard_routine");
    ASSERT_FALSE(calls.empty()) << run.Describe();
    EXPECT_EQ(calls.back().Int("result"), 0);

    // Its dark body covers the middle of the picture while TAB is held.
    uint32_t game = 0, panel = 0;
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("game"), 320, 200, game)) << run.Describe();
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("panel"), 320, 200, panel)) << run.Describe();
    EXPECT_LT(Brightness(panel), 120) << std::hex << panel;
    EXPECT_NE(panel, game);
}

}  // namespace

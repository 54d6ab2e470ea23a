// The plug-in in a game whose calls another mod already took over (the call replaced by NOPs),
// in the simulated game.
#include "panel_text.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int LastRedirectedResetSites(const sim::RunResult& run)
{
    const std::vector<sim::Event> counts = run.Events("reset_sites_redirected");
    return counts.empty() ? 0 : static_cast<int>(counts.back().Int("count"));
}

bool AllNopped(const sim::RunResult& run)
{
    const std::vector<sim::Event> nopped = run.Events("call_site_nopped");
    bool ok = !nopped.empty();
    for (const sim::Event& site : nopped)
        ok = ok && site.Bool("ok");
    return ok;
}

// No call at the frame site: nothing is written there and nothing is drawn, while the reset
// sites, the detour and the chat commands are still installed and the game runs on. "/modtab"
// then opens nothing, nor does a family member's call of our record's open: no window could be
// drawn, so the cursor and the controls stay the game's.
TEST(CallSites, FrameSiteWithoutACallIsLeftAlone)
{
    const sim::RunResult run = sim::RunModule("call_site_frame_nopped", "1", sim::pluginModule,
                                              "window 640 360\nframes 20000\nnop-call-site frame\n"
                                              "sibling FamMain.asi\n"
                                              "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                                              "at 1 key-down tab\nat 3 record-text 2\nat 6 key-up tab\n"
                                              "at 7 reset 2\nat 8 chat \"/modtab\"\nat 10 chat \"/scoreboard\"\n"
                                              "at 11 sibling-command FamMain.asi use-family Scoreboard.asi "
                                              "open 200 150\n"
                                              "at 11 sibling-command FamMain.asi use-family Scoreboard.asi query\n"
                                              "at 12 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    ASSERT_TRUE(AllNopped(run)) << run.Describe();
    EXPECT_TRUE(run.Events("frame_call_redirected").empty()) << "the NOPs were written over";
    EXPECT_EQ(LastRedirectedResetSites(run), 26);
    EXPECT_TRUE(sim::ReadDrawnPanels(run).empty());
    EXPECT_FALSE(run.Events("scoreboard_routine_patched").empty());
    for (const sim::Event& reset : run.Events("device_reset"))
        EXPECT_TRUE(reset.Bool("ok"));

    const std::vector<sim::Event> commands = run.Events("command");
    ASSERT_EQ(commands.size(), 2u) << run.Describe();
    for (const sim::Event& command : commands)
        EXPECT_TRUE(command.Bool("handled")) << command.Text("text");
    const std::vector<sim::Event> answers = run.Events("family_query_result");
    ASSERT_EQ(answers.size(), 1u) << run.Describe();
    EXPECT_FALSE(answers[0].Bool("open")) << "the record's open opened nothing";
    EXPECT_TRUE(run.Events("cursor_mode").empty()) << "no cursor call";
    EXPECT_TRUE(run.Events("cursor_apply").empty());
    for (const sim::Event& write : run.Events("game_write"))
        EXPECT_NE(write.Int("address"), 0xB73562) << "the controls were frozen in frame " << write.frame;
    EXPECT_TRUE(run.Events("controls_state_cleared").empty());
}

// The before-site of pair 4 holds no call: the chain leaves it and takes the other 25. A reset
// through that pair then reaches the device without the plug-in's before-callback, the panel's
// fonts and state block still alive. The device must come back (should the runtime refuse the
// reset, the frame hook finds it lost and lets them go before the game's next try) and the
// panel is drawn again.
TEST(CallSites, ResetThroughASiteTheChainCouldNotTakeStillRecovers)
{
    const sim::RunResult run = sim::RunModule("call_site_before_nopped", "1", sim::pluginModule,
                                              "window 640 360\nframes 20000\nnop-call-site before 4\n"
                                              "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                                              "at 1 key-down tab\nat 3 record-text 1\n"
                                              "at 5 reset 4\nat 12 record-text 1\nat 13 key-up tab\nat 15 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    ASSERT_TRUE(AllNopped(run)) << run.Describe();
    EXPECT_EQ(LastRedirectedResetSites(run), 25);

    const std::vector<sim::Event> resets = run.Events("device_reset");
    ASSERT_FALSE(resets.empty()) << run.Describe();
    EXPECT_TRUE(resets.back().Bool("ok")) << run.Describe();
    const std::vector<sim::DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), 2u) << run.Describe();
    EXPECT_GT(panels[1].frame, resets.back().frame);
    EXPECT_EQ(panels[1].pill, panels[0].pill);
    EXPECT_TRUE(run.Events("crash").empty());
}

}  // namespace

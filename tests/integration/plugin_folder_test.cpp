// Players often keep plug-ins in the game's scripts folder; the settings file then lives beside
// the plug-in there, not in the game folder the process runs in.
#include "panel_text.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginFolder, PluginInScriptsReadsTheIniBesideItself)
{
    // Switched off in the file beside the plug-in: the client's own list must draw. A file of
    // the same name in the game folder says the opposite and must be ignored.
    const sim::TextFiles files = {{"scripts\\Scoreboard.ini", "[Settings]\r\nenabled=0\r\n"},
                                  {"Scoreboard.ini", "[Settings]\r\nenabled=1\r\n"}};
    sim::RunResult run = sim::RunModule("plugin_in_scripts", "1", sim::pluginModule,
                                        "window 320 240\n"
                                        "frames 100000\n"
                                        "at 0 wait-for add_command name=scoreboard timeout-ms=300000\n"
                                        "at 1 key-down tab\n"
                                        "at 4 record-text 1\n"
                                        "at 6 key-up tab\n"
                                        "at 7 quit\n",
                                        files, "scripts\\");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* load = run.First("asi_load");
    ASSERT_NE(load, nullptr) << run.Describe();
    EXPECT_EQ(load->Text("file"), "scripts\\Scoreboard.asi");
    EXPECT_TRUE(load->Bool("ok"));

    const std::vector<sim::Event> calls = run.Events("scoreboard_routine");
    ASSERT_FALSE(calls.empty()) << run.Describe();
    for (const sim::Event& call : calls)
        EXPECT_EQ(call.Int("result"), 1) << "the plug-in read the game folder's file";
    EXPECT_TRUE(sim::ReadDrawnPanels(run).empty()) << "switched off, yet the panel was drawn";
    EXPECT_EQ(run.Events("crash").size(), 0u);
}

}  // namespace

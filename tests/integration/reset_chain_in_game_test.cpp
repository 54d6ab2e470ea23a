// The plug-in's device-reset chain in the simulated game, behind another module that chained
// itself into every bracket first: a reset through any of the 13 pairs still reaches the other
// module's callbacks and the game's own functions with their object and argument, the device
// comes back, and the panel is drawn again afterwards. A FreeLibrary of the plug-in afterwards
// leaves the patched game running.
#include "panel_pixels.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int width = 800, height = 600;

std::string ResetScenario()
{
    std::string s = "window " + std::to_string(width) + " " + std::to_string(height) + "\n"
                    "fps 30\n"
                    "frames 20000\n"
                    "players 6\n"
                    "foreign-chain all\n"
                    "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                    "at 1 key-down tab\n";
    int frame = 3;
    for (int pair = 0; pair < 13; ++pair, frame += 2)
        s += "at " + std::to_string(frame) + " reset " + std::to_string(pair) + "\n";
    s += "at " + std::to_string(frame + 2) + " screenshot after_resets\n";
    s += "at " + std::to_string(frame + 3) + " unload-plugins\n";
    s += "at " + std::to_string(frame + 5) + " reset 7\n";
    s += "at " + std::to_string(frame + 8) + " screenshot after_unload\n";
    s += "at " + std::to_string(frame + 9) + " key-up tab\n";
    s += "at " + std::to_string(frame + 11) + " screenshot hidden\n";
    s += "at " + std::to_string(frame + 12) + " quit\n";
    return s;
}

const sim::RunResult& ResetRun()
{
    static const sim::RunResult run = [] {
        sim::RunSetup setup;
        setup.name = "reset_chain_foreign";
        setup.client = "1";
        setup.modules = {sim::pluginModule};
        setup.scenario = ResetScenario();
        return sim::RunScenario(setup);
    }();
    return run;
}

// The sequence of reset events of one pair, as "kind" words.
std::vector<std::string> ResetSequence(const sim::RunResult& run, int pair)
{
    std::vector<std::string> sequence;
    for (const sim::Event& e : run.events) {
        if (e.Int("pair") != pair)
            continue;
        if (e.type == "foreign_reset")
            sequence.push_back(e.Bool("after") ? "foreign_after" : "foreign_before");
        else if (e.type == "reset_before" || e.type == "reset_after")
            sequence.push_back(e.type);
    }
    return sequence;
}

TEST(ResetChainInGame, EveryPairRunsTheOtherModuleAndTheGameThroughThePlugIn)
{
    const sim::RunResult& run = ResetRun();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("crash"), nullptr);
    const sim::Event* chained = run.First("foreign_chain");
    ASSERT_NE(chained, nullptr);
    EXPECT_EQ(chained->Int("sites"), 26);
    ASSERT_NE(run.First("frame_call_redirected"), nullptr) << run.Describe();

    for (int pair = 0; pair < 13; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const std::vector<std::string> expected = {"foreign_before", "reset_before", "reset_after", "foreign_after"};
        std::vector<std::string> sequence = ResetSequence(run, pair);
        if (pair == 7) {  // reset once more after the unload
            ASSERT_EQ(sequence.size(), 8u);
            sequence.resize(4);
        }
        EXPECT_EQ(sequence, expected);
    }
    for (const sim::Event& e : run.Events("reset_before")) {
        EXPECT_TRUE(e.Bool("this_ok")) << "pair " << e.Int("pair");
        EXPECT_TRUE(e.Bool("argument_ok")) << "pair " << e.Int("pair");
    }
    for (const sim::Event& e : run.Events("reset_after"))
        EXPECT_TRUE(e.Bool("this_ok")) << "pair " << e.Int("pair");
    const std::vector<sim::Event> resets = run.Events("device_reset");
    EXPECT_EQ(resets.size(), 14u);
    for (const sim::Event& e : resets)
        EXPECT_TRUE(e.Bool("ok")) << "frame " << e.frame << " result " << e.Text("result");
}

TEST(ResetChainInGame, PanelIsDrawnAfterResetsAndAfterAFreeLibraryOfThePlugIn)
{
    const sim::RunResult& run = ResetRun();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* unloaded = run.First("asi_unload");
    ASSERT_NE(unloaded, nullptr) << run.Describe();
    EXPECT_LT(unloaded->frame, run.First("exit")->frame);

    // The game's frame function still comes through the patched call after the unload.
    int64_t framesAfterUnload = 0;
    for (const sim::Event& call : run.Events("frame_fn")) {
        if (call.frame <= unloaded->frame)
            continue;
        ++framesAfterUnload;
        EXPECT_TRUE(call.Bool("this_ok"));
    }
    EXPECT_GT(framesAfterUnload, 5);

    const PixelPoint body = PanelBodyPoint(ComputePanelLayout(width, height, 1.0f, 7, 14));
    uint32_t afterResets = 0, afterUnload = 0, hidden = 0;
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("after_resets"), body.x, body.y, afterResets)) << run.Describe();
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("after_unload"), body.x, body.y, afterUnload));
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("hidden"), body.x, body.y, hidden));
    EXPECT_TRUE(IsPanelDark(afterResets)) << std::hex << afterResets;
    EXPECT_EQ(afterUnload, afterResets);
    EXPECT_NE(hidden, afterResets);
}

}  // namespace

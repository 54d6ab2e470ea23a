// The plug-in's device-reset chain in the simulated game, behind another module that chained
// itself into every bracket first: a reset through any of the 13 pairs still reaches the other
// module's callbacks and the game's own functions with their object and argument, the device
// comes back, and the panel is drawn again afterwards. A FreeLibrary of the plug-in afterwards
// leaves the patched game running. Run by the probe (which links the plug-in's code): a second
// installation rewrites nothing, and faulting or deactivated callbacks leave the chain running.
#include "panel_pixels.h"
#include "probe_runs.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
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
    static const sim::RunResult run =
        sim::RunModule("reset_chain_foreign", "1", sim::pluginModule, ResetScenario());
    return run;
}

// The modules chained around the game's reset calls, by the event each records from its
// callbacks. The plug-in's own callbacks (run by the probe) carry no pair: they count for any.
const std::map<std::string, std::string> chainedModules = {
    {"foreign_reset", "foreign"}, {"probe_reset", "probe"}, {"probe_plugin_callback", "plugin"}};

// What ran around the resets of one pair between two frames, as words: "probe_before",
// "reset_before", ..., a game function called with another object marked ":bad_this".
std::vector<std::string> PairSequence(const sim::RunResult& run, int pair, int64_t fromFrame = 0,
                                      int64_t toFrame = INT64_MAX)
{
    std::vector<std::string> sequence;
    for (const sim::Event& e : run.events) {
        if (e.frame < fromFrame || e.frame >= toFrame || (e.Has("pair") && e.Int("pair") != pair))
            continue;
        const auto chained = chainedModules.find(e.type);
        if (chained != chainedModules.end())
            sequence.push_back(chained->second + (e.Bool("after") ? "_after" : "_before"));
        else if (e.type == "reset_before" || e.type == "reset_after")
            sequence.push_back(e.type + (e.Bool("this_ok") ? "" : ":bad_this"));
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
        std::vector<std::string> sequence = PairSequence(run, pair);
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

// Steps of the probe's runs (probe_runs.h), which links the plug-in's code and chained itself into
// every site first.
// The plug-in's installation run twice in the game process (build 1, after the world's and the
// typing's steps).
const char* const chainInstalledTwiceSteps = "at 1 chat \"/probe plugin-chain\"\nat 3 reset 3\nat 5 quit\n";
// Callbacks that fault, then the chain deactivated (build 2, after the world's steps: the chain is
// the game's and the probe's whatever the client, and on build 1 the chain installed twice has
// the sites already).
const char* const faultingChainSteps = "at 1 chat \"/probe faulting-chain\"\nat 3 reset 8\n"
                                       "at 5 chat \"/probe deactivate-chain\"\nat 7 reset 8\nat 9 quit\n";

namespace {

// The first installation rewrites all 26 sites over the probe's chain, the second leaves them as
// they are; a reset then still runs the probe's callbacks and the game's functions once each.
TEST(ResetChainInGame, SecondInstallationInTheSameModuleRewritesNothing)
{
    const sim::RunResult& run = ProbeBuildWindow("1", "chain_twice");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* installed = run.First("probe_plugin_chain");
    ASSERT_NE(installed, nullptr) << run.Describe();
    EXPECT_EQ(installed->Int("first"), 26);
    EXPECT_EQ(installed->Int("second"), 0);
    EXPECT_EQ(PairSequence(run, 3, installed->frame),
              (std::vector<std::string>{"probe_before", "reset_before", "reset_after", "probe_after"}));
    const std::vector<sim::Event> resets = run.Events("device_reset");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_TRUE(resets[0].Bool("ok"));
}

// The plug-in's thunks at the game's sites with callbacks that fault: every reset still runs
// the rest of the chain and the game's functions, and the device comes back. Once deactivated
// (as detach does), only the previous targets run.
TEST(ResetChainInGame, FaultingCallbacksAndDeactivationLeaveTheChainRunning)
{
    const sim::RunResult& run = ProbeBuildWindow("2", "faulting_chain");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* installed = run.First("probe_faulting_chain");
    const sim::Event* deactivated = run.First("probe_chain_deactivated");
    ASSERT_NE(installed, nullptr) << run.Describe();
    ASSERT_NE(deactivated, nullptr) << run.Describe();
    EXPECT_EQ(installed->Int("sites"), 26);

    // The after-thunk lets the game's function (and the chain behind it) run first.
    EXPECT_EQ(PairSequence(run, 8, installed->frame, deactivated->frame),
              (std::vector<std::string>{"plugin_before", "probe_before", "reset_before", "reset_after", "probe_after",
                                        "plugin_after"}));
    EXPECT_EQ(PairSequence(run, 8, deactivated->frame),
              (std::vector<std::string>{"probe_before", "reset_before", "reset_after", "probe_after"}));
    const std::vector<sim::Event> resets = run.Events("device_reset");
    ASSERT_EQ(resets.size(), 2u);
    for (const sim::Event& reset : resets)
        EXPECT_TRUE(reset.Bool("ok"));
    EXPECT_TRUE(run.Events("crash").empty());
}

}  // namespace

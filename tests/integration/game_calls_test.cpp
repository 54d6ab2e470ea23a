// The game's side of the world, seen by the probe module: the relative call at 0x53EBA2 reaches
// a function that runs once per frame with the game object in ECX, and the 26 reset sites are
// relative calls that run around every device reset, through other modules' thunks chained by
// the same rule, newest first before the reset and oldest first after it.
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Pair n is reset in frame n + 1, so every pair gets one reset of its own, and the resize in frame
// 14 adds a last one. The pairs on the foreign-chain line (0, 6 and 12) and the number of resets
// are repeated as expectations in the tests below, so change them together.
const char* const gameCallsScenario = R"(
window 640 360
fps 30
frames 4000
foreign-chain 0 6 12
at 0 wait-for probe_ready timeout-ms=180000
at 1 reset 0
at 2 reset 1
at 3 reset 2
at 4 reset 3
at 5 reset 4
at 6 reset 5
at 7 reset 6
at 8 reset 7
at 9 reset 8
at 10 reset 9
at 11 reset 10
at 12 reset 11
at 13 reset 12
at 14 resize 800 450
at 16 screenshot resized
at 18 quit
)";

class GameCalls : public ::testing::Test {
protected:
    static const sim::RunResult& Run()
    {
        // A function-local static: the first test to ask runs the simulation, and the others in
        // the same process read the same log. Each test can therefore run alone or in any order,
        // but none may change the result.
        static const sim::RunResult run = sim::RunModule("game_calls", "1", sim::probeModule, gameCallsScenario);
        return run;
    }

    // The events between reset_begin and reset_end of one reset, in order, as "type:detail".
    static std::vector<std::vector<std::string>> ResetSequences()
    {
        std::vector<std::vector<std::string>> sequences;
        std::vector<std::string>* current = nullptr;
        for (const sim::Event& event : Run().events) {
            if (event.type == "reset_begin") {
                sequences.emplace_back();
                // Taken afresh after each emplace_back, because growing the outer vector may move
                // its elements and leave an older pointer dangling.
                current = &sequences.back();
            }
            if (current == nullptr)
                continue;
            std::string entry = event.type;
            // The suffixes are added only when the event has those fields: a probe_reset with
            // after false and pair 6 becomes "probe_reset:before:6", while an event with neither
            // stays a bare "device_reset".
            if (event.Has("after"))
                entry += event.Bool("after") ? ":after" : ":before";
            if (event.Has("pair"))
                entry += ":" + event.Text("pair");
            current->push_back(entry);
            // Cleared after the push, so reset_end closes its own sequence and events between two
            // resets are dropped.
            if (event.type == "reset_end")
                current = nullptr;
        }
        return sequences;
    }
};

TEST_F(GameCalls, RunsToTheEnd)
{
    ASSERT_EQ(Run().exitCode, 0u) << Run().Describe();
    EXPECT_EQ(Run().First("crash"), nullptr) << Run().Describe();
    EXPECT_EQ(Run().First("frame_fn_missed"), nullptr);
    const sim::Event* start = Run().First("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Int("image_base"), 0x400000);
}

TEST_F(GameCalls, FrameCallRunsOncePerFrameWithTheGameObject)
{
    const sim::RunResult& run = Run();
    const sim::Event* hook = run.First("probe_frame_hook");
    ASSERT_NE(hook, nullptr) << run.Describe();
    EXPECT_TRUE(hook->Bool("opcode_ok"));
    EXPECT_TRUE(hook->Bool("installed"));
    // The call still led to the game's own function when the probe took it over.
    EXPECT_EQ(hook->Int("previous"), run.First("start")->Int("frame_function"));
    const sim::Event* redirected = run.First("frame_call_redirected");
    ASSERT_NE(redirected, nullptr);
    EXPECT_EQ(redirected->Text("module"), "SimProbe.asi");

    // From the frame after the hook went in: one probe call and one game call per frame.
    const int64_t gameObject = run.First("start")->Int("game_object");
    std::map<int64_t, int> gameCalls, probeCalls;
    for (const sim::Event& event : run.Events("frame_fn")) {
        EXPECT_TRUE(event.Bool("this_ok"));
        ++gameCalls[event.frame];
    }
    for (const sim::Event& event : run.Events("probe_frame")) {
        EXPECT_EQ(event.Int("this"), gameObject);
        ++probeCalls[event.frame];
    }
    // Frames count from 0 and the final one is not judged: with 20 frames, lastFrame is 19 and the
    // loops check 0 to 18. A frame without an event reads as 0 from the map and fails.
    const int64_t lastFrame = run.First("exit")->Int("frames") - 1;
    for (int64_t frame = 0; frame < lastFrame; ++frame)
        EXPECT_EQ(gameCalls[frame], 1) << "frame " << frame;
    ASSERT_FALSE(probeCalls.empty());
    // Starts one past the first frame with a probe call, as the hook may have gone in partway
    // through that one.
    for (int64_t frame = probeCalls.begin()->first + 1; frame < lastFrame; ++frame)
        EXPECT_EQ(probeCalls[frame], 1) << "frame " << frame;
}

TEST_F(GameCalls, ResetSitesAreCallsAroundEveryReset)
{
    const sim::RunResult& run = Run();
    const sim::Event* chain = run.First("probe_reset_chain");
    ASSERT_NE(chain, nullptr) << run.Describe();
    // 13 pairs with a before and an after site each; the foreign module's 3 pairs give 6.
    EXPECT_EQ(chain->Int("sites"), 26);
    const sim::Event* foreign = run.First("foreign_chain");
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->Int("sites"), 6);

    const std::vector<std::vector<std::string>> sequences = ResetSequences();
    ASSERT_EQ(sequences.size(), 14u);  // 13 pairs, then the resize through pair 0
    for (int pair = 0; pair < 13; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        const std::string p = std::to_string(pair);
        // For pair 6 the order is begin, probe before, foreign before, game before, device reset,
        // game after, foreign after, probe after, end. Pair 1 has the same list without the two
        // foreign entries.
        std::vector<std::string> expected = {"reset_begin:" + p, "probe_reset:before:" + p};
        const bool foreignChained = pair == 0 || pair == 6 || pair == 12;
        if (foreignChained)
            expected.push_back("foreign_reset:before:" + p);
        expected.insert(expected.end(), {"reset_before:" + p, "device_reset", "reset_after:" + p});
        if (foreignChained)
            expected.push_back("foreign_reset:after:" + p);
        expected.insert(expected.end(), {"probe_reset:after:" + p, "reset_end:" + p});
        EXPECT_EQ(sequences[pair], expected);
    }
    // These loops also cover the resize, whose sequence is counted above but not compared.
    for (const sim::Event& event : run.Events("reset_before")) {
        EXPECT_TRUE(event.Bool("this_ok"));
        EXPECT_TRUE(event.Bool("argument_ok"));
        EXPECT_TRUE(event.Bool("direct")) << "a before-thunk must jump, leaving the return address";
    }
    for (const sim::Event& event : run.Events("reset_after"))
        EXPECT_TRUE(event.Bool("this_ok"));
    for (const sim::Event& event : run.Events("device_reset"))
        EXPECT_TRUE(event.Bool("ok"));
}

TEST_F(GameCalls, ResizeResetsTheDeviceToTheNewSize)
{
    const sim::RunResult& run = Run();
    const std::vector<sim::Event> resets = run.Events("device_reset");
    ASSERT_FALSE(resets.empty()) << run.Describe();
    // The resize is the scenario's last reset, so the last event must carry its size.
    EXPECT_EQ(resets.back().Int("width"), 800);
    EXPECT_EQ(resets.back().Int("height"), 450);
    int width = 0, height = 0;
    uint32_t pixel = 0;
    ASSERT_TRUE(sim::ReadPngPixel(run.Screenshot("resized"), 0, 0, pixel, &width, &height));
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 450);
}

TEST_F(GameCalls, WindowProcedureIsTheGamesAgainAfterShutDown)
{
    const sim::RunResult& run = Run();
    // Starts false so that a log without an after_client event fails; with several, the last one
    // decides.
    bool restored = false;
    for (const sim::Event& event : run.Events("window_proc"))
        if (event.Text("stage") == "after_client")
            restored = event.Bool("is_game");
    EXPECT_TRUE(restored);
}

}  // namespace

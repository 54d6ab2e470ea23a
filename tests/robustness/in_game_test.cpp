// The plug-in in the simulated game under hostile conditions: faults injected into the client,
// family members whose exports fault or throw, resets through chained and unchained sites with the
// scoreboard and with the settings window shown, and a FreeLibrary of the plug-in while TAB is
// held or at each stage of its start-up. The game must keep running: no crash, frames after the
// unload, and the device's reference count back where it was after each reset.
#include "robustness.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Members that fault inside Zavrin_GetModInfo (an access violation, a foreign C++ throw) and one
// whose record's open and close fault after recording their call.
const char* const faultingFamily = "sibling FamFault.asi\nsibling FamThrow.asi\nsibling FamCloseFault.asi\n"
                                   "sibling FamMain01.asi\n";

// Resets: the scoreboard held up through a chained pair, the unchained one and another chained one,
// then the same with the settings window; then the plug-in is freed with TAB held and the game
// resets, opens its list and types the command again.
const char* const mainTimeline =
    "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
    "at 1 key-down tab\n"
    "at 3 reset 2\nat 5 reset 5\nat 7 reset 9\n"
    "at 9 key-up tab\n"
    "at 10 chat \"/modtab\"\n"
    "at 11 reset 3\nat 13 reset 5\nat 15 reset 11\n"
    "at 16 sibling-command FamMain01.asi use-family Scoreboard.asi open 40 30\n"
    "at 17 chat \"/modtab\"\n"
    "at 18 key-down tab\n"
    "at 19 unload-plugins\n"
    "at 20 reset 4\n"
    "at 22 key-up tab\n"
    "at 23 chat \"/modtab\"\n"
    "at 24 key-down tab\nat 25 key-up tab\n"
    "at 26 quit\n";

std::string MainScenario()
{
    return std::string("window 640 360\nfps 30\nframes 20000\ntimeout-ms 900000\nplayers 10\n"
                       "foreign-chain 0 1 2 3 4 6 7 8 9 10 11 12\n"
                       "nop-call-site before 5\n"
                       "fault remote-score 3\nfault player-info 4\n") +
           faultingFamily + mainTimeline;
}

// The faults the run raised and the game survived: injected client faults (each counted once,
// though the reader meets them at every rebuild) and the faulting members' calls.
int64_t FaultsRaised(const sim::RunResult& run)
{
    int64_t faults = 0;
    for (const sim::Event& fault : run.Events("fault"))
        faults += fault.Bool("ok");
    for (const sim::Event& query : run.Events("sibling_query"))
        faults += query.Text("module") == "FamFault.asi" || query.Text("module") == "FamThrow.asi";
    for (const char* type : {"record_close", "record_open"})
        for (const sim::Event& call : run.Events(type))
            faults += call.Text("module") == "FamCloseFault.asi";
    return faults;
}

// The game ran on after the unload: no crash, frames reached the game's function afterwards.
void ExpectGameRanOn(const sim::RunResult& run, robustness::AreaFigures& area)
{
    ++area.cases;
    const bool crashed = run.exitCode == 3 || !run.Events("crash").empty();
    area.crashes += crashed;
    EXPECT_FALSE(crashed) << run.Describe();
    EXPECT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    const sim::Event* unloaded = run.First("asi_unload");
    ASSERT_NE(unloaded, nullptr) << run.Describe();
    int64_t framesAfter = 0;
    for (const sim::Event& call : run.Events("frame_fn"))
        framesAfter += call.frame > unloaded->frame && call.Bool("this_ok");
    EXPECT_GT(framesAfter, 5) << "the game's frames after the unload";
    EXPECT_NE(run.First("exit"), nullptr) << run.Describe();
    if (!crashed)
        area.faults += FaultsRaised(run);
}

TEST(InGameRobustness, FaultsResetsAndAnUnloadWithTabHeldLeaveTheGameRunning)
{
    robustness::AreaFigures& area = robustness::Area("in game");
    robustness::AreaClock clock(area);
    const sim::RunResult run = sim::RunModule("robustness_main", "1", sim::pluginModule, MainScenario());
    ExpectGameRanOn(run, area);
    EXPECT_GT(FaultsRaised(run), 3) << "the faulting members were never reached";

    // Resets while the plug-in was loaded: through a chained site the plug-in's objects are gone
    // by the time the device resets, and a reset in the same mode finds as many made again.
    const std::vector<sim::Event> begins = run.Events("reset_begin"), ends = run.Events("reset_end");
    ASSERT_EQ(begins.size(), 7u) << run.Describe();
    ASSERT_EQ(ends.size(), 7u);
    const int pairs[] = {2, 5, 9, 3, 5, 11, 4};
    for (size_t i = 0; i < begins.size(); ++i)
        ASSERT_EQ(begins[i].Int("pair"), pairs[i]) << run.Describe();
    for (size_t i : {0u, 2u, 3u, 5u}) {
        ++area.cases;
        EXPECT_LT(ends[i].Int("device_refs"), begins[i].Int("device_refs")) << "reset through pair " << pairs[i];
    }
    // Two resets in the same mode after one in that mode (the first reset with the window open
    // still finds the scoreboard's objects): the same count again.
    const std::pair<size_t, size_t> sameMode[] = {{0, 1}, {1, 2}, {4, 5}};
    for (const auto& [earlier, later] : sameMode) {
        ++area.cases;
        const int64_t difference = begins[later].Int("device_refs") - begins[earlier].Int("device_refs");
        if (difference > 0)
            area.leaked += difference;
        EXPECT_EQ(difference, 0) << "resets " << earlier << " and " << later;
    }
    const std::vector<sim::Event> resets = run.Events("device_reset");
    ASSERT_FALSE(resets.empty());
    EXPECT_TRUE(resets.back().Bool("ok")) << "the device came back";
    for (const sim::Event& end : ends)
        if (end.Int("pair") != 5) {
            EXPECT_EQ(end.Text("result"), "0x0") << "pair " << end.Int("pair");
        }
}

// The plug-in freed at each stage of its start-up; the game then opens its list, resets and runs on.
struct UnloadStage {
    const char* name;
    const char* setUp;    // extra set-up lines
    const char* waitFor;  // the event after which the plug-in is freed; "" at once
};

const UnloadStage unloadStages[] = {
    {"before_client", "client-delay-ms 6000\n", ""},
    {"settling", "client-delay-ms 500\n", "client_load"},
    {"patched", "client-delay-ms 500\n", "scoreboard_routine_patched"},
    {"commands", "client-delay-ms 500\n", "add_command name=scoreboard"},
};

TEST(InGameRobustness, UnloadAtEachStartUpStageLeavesTheGameRunning)
{
    if (!robustness::FullRun())
        GTEST_SKIP() << "full runs only (make robustness)";
    robustness::AreaFigures& area = robustness::Area("in game");
    robustness::AreaClock clock(area);
    for (const UnloadStage& stage : unloadStages) {
        SCOPED_TRACE(stage.name);
        std::string scenario = std::string("window 640 360\nfps 30\nframes 20000\ntimeout-ms 900000\nplayers 6\n") + stage.setUp +
                               faultingFamily;
        if (stage.waitFor[0] != '\0')
            scenario += std::string("at 0 wait-for ") + stage.waitFor + " timeout-ms=240000\n";
        scenario += "at 0 unload-plugins\n"
                    "at 1 wait-for client_start timeout-ms=240000\n"
                    "at 2 key-down tab\nat 4 reset 3\nat 6 click 320 150\n"
                    "at 8 key-up tab\nat 9 chat \"/modtab\"\nat 12 quit\n";
        const sim::RunResult run =
            sim::RunModule(std::string("robustness_unload_") + stage.name, "3a", sim::pluginModule, scenario);
        ExpectGameRanOn(run, area);
        const sim::Event* reset = run.First("device_reset");
        ASSERT_NE(reset, nullptr) << run.Describe();
        EXPECT_TRUE(reset->Bool("ok"));
    }
}

// Known members whose exports fault in each way (an access violation, a Microsoft C++ throw, a
// breakpoint; Hubrana's Zavrin_IsLowFps asked in every frame among them) and discovered members
// unloaded and loaded at random frames while the settings window is open, with the window
// toggled, the rail clicked and scrolled and the device reset in between. Every frame is drawn
// and the game runs on; a member that left is never listed again.
struct FamilyRun {
    std::string scenario;
    int unloads = 0;
};

FamilyRun MakeFamilyRun(robustness::Random& random, int actions)
{
    FamilyRun run;
    std::vector<std::string> loaded, gone;
    std::string s = "window 640 360\nfps 30\nframes 20000\ntimeout-ms 900000\nplayers 6\n"
                    "env SIM_HUBRANA_LOW_FPS 1\n"
                    "env SIM_SIBLING_FAULTS \"Hubrana.asi=throw Arvelo.asi=access Velocan.asi=break\"\n"
                    "sibling Arvelo.asi\nsibling Velocan.asi\nsibling Hubrana.asi\nsibling Edgeloft.asi\n";
    for (int i = 1; i <= 6; ++i) {
        const std::string name = sim::Line(i % 3 == 0 ? "FamMore%02d.asi" : "FamMain%02d.asi", i);
        s += "sibling " + name + "\n";
        loaded.push_back(name);
    }
    s += "at 0 wait-for add_command name=scoreboard timeout-ms=240000\nat 1 chat \"/modtab\"\n";
    int frame = 2, fresh = 7;
    for (int i = 0; i < actions; ++i) {
        frame += 1 + static_cast<int>(random.Below(3));
        const uint32_t kind = random.Below(10);
        if (kind < 4 && !loaded.empty()) {
            const size_t which = random.Below(static_cast<uint32_t>(loaded.size()));
            s += sim::Line("at %d unload-module ", frame) + loaded[which] + "\n";
            gone.push_back(loaded[which]);
            loaded.erase(loaded.begin() + static_cast<long>(which));
            ++run.unloads;
        } else if (kind < 6) {
            const std::string name = sim::Line(random.OneIn(2) ? "FamMore%02d.asi" : "FamMain%02d.asi", fresh++);
            s += sim::Line("at %d load-sibling ", frame) + name + "\n";
            loaded.push_back(name);
        } else if (kind == 6) {
            s += sim::Line("at %d chat \"/modtab\"\n", frame);
        } else if (kind == 7) {
            // Somewhere on the rail's rows or its scroll bar: opens of faulting members among them.
            s += sim::Line("at %d click %d %d\n", frame, 150 + static_cast<int>(random.Below(130)),
                           110 + static_cast<int>(random.Below(200)));
        } else if (kind == 8) {
            s += sim::Line("at %d wheel %d\n", frame, random.OneIn(2) ? 120 : -120);
        } else {
            s += sim::Line("at %d reset %u\n", frame, random.Below(13));
        }
    }
    s += sim::Line("at %d record-text 1\nat %d quit\n", frame + 2, frame + 4);
    run.scenario = s;
    return run;
}

// The calls into faulting members that faulted and were contained.
int64_t MemberFaultsRaised(const sim::RunResult& run)
{
    int64_t faults = 0;
    for (const char* type : {"sibling_open", "sibling_close", "sibling_low_fps"})
        for (const sim::Event& call : run.Events(type)) {
            const std::string module = call.Text("module");
            faults += module == "Hubrana.asi" || module == "Arvelo.asi" || module == "Velocan.asi";
        }
    return faults;
}

TEST(InGameRobustness, FaultingSiblingsAndMembersLeavingWhileTheWindowIsOpen)
{
    robustness::AreaFigures& area = robustness::Area("in game");
    robustness::AreaClock clock(area);
    robustness::Random random = robustness::RandomFor("in game family");
    const int runs = robustness::Count(1, 4), actions = robustness::Count(16, 40);
    for (int i = 0; i < runs; ++i) {
        const FamilyRun family = MakeFamilyRun(random, actions);
        const sim::RunResult run =
            sim::RunModule(sim::Line("robustness_family_%d", i), "1", sim::pluginModule, family.scenario);
        area.cases += 1 + family.unloads;
        const bool crashed = run.exitCode == 3 || !run.Events("crash").empty();
        area.crashes += crashed;
        EXPECT_FALSE(crashed) << run.Describe();
        EXPECT_EQ(run.exitCode, 0u) << run.Describe();
        EXPECT_TRUE(run.Events("action_failed").empty()) << run.Describe();
        EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
        EXPECT_GE(static_cast<int>(run.Events("asi_unload").size()), family.unloads) << run.Describe();
        if (crashed)
            continue;
        area.faults += MemberFaultsRaised(run);
        // No member that left is drawn after it left.
        for (const sim::Event& unload : run.Events("asi_unload")) {
            const std::string label = unload.Text("file").substr(0, unload.Text("file").find('.'));
            for (const sim::Event& text : run.Events("text"))
                if (text.frame >= unload.frame && text.Text("text") == label) {
                    ADD_FAILURE() << label << " drawn in frame " << text.frame << ", unloaded in " << unload.frame;
                    break;
                }
        }
    }
}

}  // namespace

// Client images whose scoreboard routine cannot be found by its format string: the builds with a
// known address fall back to it, the others keep the client's list with our panel drawn over it;
// a routine with other first bytes is never patched; a sender whose interface load the walk does
// not recognise is reached through the build's default offset. The game runs on in every case.
#include "panel_text.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FallbackCase {
    const char* variant;
    const char* imageFault;  // how the client's image differs
    bool patched;            // the routine is detoured all the same
};

const FallbackCase fallbackCases[] = {
    {"1", "format-string", true},     {"2", "format-string", false}, {"3a", "format-string", true},
    {"4a", "format-string", false},   {"5", "format-string", true},  {"6", "format-string", true},
    {"1", "routine-prologue", false}, {"5", "routine-prologue", false},
};

class DiscoveryFallback : public ::testing::TestWithParam<FallbackCase> {};

TEST_P(DiscoveryFallback, KnownAddressOrTheClientsOwnListAndThePanelEitherWay)
{
    const FallbackCase& c = GetParam();
    const std::string scenario = "window 1280 720\nfps 30\nframes 20000\nplayers 5\n"
                                 "fault " + std::string(c.imageFault) + "\n"
                                 "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                                 "at 1 key-down tab\nat 4 record-text 1\nat 6 key-up tab\nat 8 quit\n";
    const sim::RunResult run = sim::RunModule(std::string("discovery_") + c.variant + "_" + c.imageFault,
                                              c.variant, sim::pluginModule, scenario);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const std::vector<sim::Event> faults = run.Events("fault");
    ASSERT_EQ(faults.size(), 1u);
    ASSERT_TRUE(faults[0].Bool("ok"));

    const std::vector<sim::Event> patches = run.Events("scoreboard_routine_patched");
    ASSERT_EQ(patches.size(), c.patched ? 1u : 0u) << run.Describe();
    if (c.patched) {
        EXPECT_EQ(patches[0].Text("bytes").substr(0, 2), "e9");  // jmp to the detour
    }
    const std::vector<sim::Event> calls = run.Events("scoreboard_routine");
    ASSERT_FALSE(calls.empty()) << run.Describe();
    for (const sim::Event& call : calls)
        EXPECT_EQ(call.Int("result"), c.patched ? 0 : 1) << "frame " << call.frame;
    // The client's list shows exactly when its routine was left alone; our panel shows in both.
    EXPECT_EQ(sim::TextsDrawnBy(run, "samp.dll").empty(), c.patched);
    const std::vector<sim::DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), 1u) << run.Describe();
    EXPECT_TRUE(panels[0].wellFormed) << panels[0].Describe();
    const size_t rows = c.variant[0] == '4' ? 5 : 6;  // build 4 has no local row
    EXPECT_EQ(panels[0].rows.size(), rows) << panels[0].Describe();
}

INSTANTIATE_TEST_SUITE_P(Variants, DiscoveryFallback, ::testing::ValuesIn(fallbackCases),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) {
                             std::string name = std::string("build_") + info.param.variant + "_" + info.param.imageFault;
                             for (char& ch : name)
                                 if (ch == '-')
                                     ch = '_';
                             return name;
                         });

// The click-player sender loads the network interface in a way the walk does not recognise:
// the request goes through the build's default offset (986 for build 3, 0 for build 5, 969 for
// build 1), which must be where the interface is.
class InterfaceLoadFallback : public ::testing::TestWithParam<const char*> {};

TEST_P(InterfaceLoadFallback, DoubleClickStillSendsThroughTheDefaultOffset)
{
    const char* variant = GetParam();
    const PanelLayout l = ComputePanelLayout(1280, 720, 1.0f, 2, 14);
    const int x = static_cast<int>(l.tableX + l.innerWidth / 2.0f);
    const int y = static_cast<int>(l.tableY + l.rowHeight * 2 + l.rowHeight / 2.0f);  // second row: id 3
    const std::string scenario =
        "window 1280 720\nfps 30\nframes 20000\ndouble-click-ms 5000\n"
        "local 7 Local score 1 ping 1\nplayer 3 Ann score 1 ping 1\nfault interface-load\n"
        "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
        "at 1 key-down tab\nat 3 mouse-move " + std::to_string(x) + " " + std::to_string(y) + "\n"
        // The game's clock stands still over the double click, however long a frame takes.
        "at 4 clock stop\nat 4 mouse-down\nat 5 mouse-up\nat 6 mouse-down\nat 7 mouse-up\nat 7 clock go\n"
        "at 9 key-up tab\nat 11 quit\n";
    const sim::RunResult run =
        sim::RunModule(std::string("interface_load_") + variant, variant, sim::pluginModule, scenario);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    ASSERT_EQ(run.Events("fault").size(), 1u);
    ASSERT_TRUE(run.Events("fault")[0].Bool("ok"));
    const std::vector<sim::Event> requests = run.Events("request");
    ASSERT_EQ(requests.size(), 1u) << run.Describe();
    EXPECT_EQ(requests[0].Int("request"), 23);
    EXPECT_EQ(requests[0].Text("payload"), "030000");
    EXPECT_TRUE(requests[0].Bool("this_ok")) << "sent through another object than the interface";
}

INSTANTIATE_TEST_SUITE_P(Variants, InterfaceLoadFallback, ::testing::Values("1", "3a", "5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("build_") + info.param;
                         });

}  // namespace

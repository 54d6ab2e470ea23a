// The simulated world is faithful: with the probe module loaded in place of the plug-in, every
// client build is detected as its build, its player pool reads back the scenario's players
// through the address book's layouts, the code shapes sit where the plug-in's scans look, the
// client's objects and calls honour their contracts, and the game's frame call and reset
// brackets behave as the plug-in relies on.
#include "probe_runs.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// One row of expectations per client variant. The variant string selects the simulated client to
// run; the other fields are what the probe's report is compared with, so adding a client means
// adding one row here and no new test code.
struct VariantCase {
    // Also becomes the suffix of the GoogleTest case name, so it must be unique in the table and
    // hold only letters, digits and underscores.
    const char* variant;
    // 0 stands for an entry point that matches no known build; the tests that need an address book
    // or pool layout skip that row.
    int build;
    uint32_t entryRva;
    uint32_t fallbackRva;          // 0: the build has none, the scan alone finds the routine
    uint32_t netInterfaceOffset;   // what the load in the request code says
    bool hasGetters;               // name/score/ping/colour functions in the book
    bool hasCloseFunction;
    bool localIdReadable;          // the local player's id is in the pool (builds 1, 2, 5)
};

// Variants sharing a number differ in entry point: 3a starts at 0xCC490 and 3b at 0xCC4D0, and
// both must be detected as build 3. The last row's entry point, 0xCC5A0, must be reported as build
// 0, while its scans are still expected to succeed.
const VariantCase variantCases[] = {
    {"1", 1, 0x31DF13, 0x6AA10, 969, true, true, true},
    {"2", 2, 0x3195DD, 0, 969, false, false, true},
    {"3a", 3, 0xCC490, 0x6E960, 986, true, true, false},
    {"3b", 3, 0xCC4D0, 0x6E960, 986, true, true, false},
    {"4a", 4, 0xCBCB0, 0, 986, false, false, false},
    {"4b", 4, 0xCBCD0, 0, 986, false, false, false},
    {"5", 5, 0xCBC90, 0x6F0B0, 0, true, true, true},
    {"6", 6, 0xFDB60, 0x6EAF0, 986, true, true, false},
    {"0", 0, 0xCC5A0, 0, 986, false, false, false},
};

// Players of the world below: short (inline) and long (heap) names, one the string read refuses
// (29 characters), one hidden, the last slot, a black and a red colour.
const char* const worldSetUp = R"(
window 640 360
fps 30
frames 4000
local 7 "Local_Seven" score 42 ping 33 color 0x2E8B57FF
player 3 "Ann" score 5 ping 40 color 0x000000FF
player 12 "Bartholomew_Longname" score 123 ping 80 color 0xFF0000FF
player 20 "Cristobal_Extraordinarily_Lon" score 7 ping 250 color 0x1E90FFFF
player 33 "Hidden_One" score 1 ping 1 hidden
player 1003 "Last_Slot" score -5 ping 999 color 0xFFD700FF
server-name "{FF0000}Red {FFFFFF}Server"
at 0 wait-for probe_ready timeout-ms=180000
)";

// The order carries the checks. TAB goes down at 4 and stays down until 12, so the two "shown"
// probes at 8 and 11 differ only by the close at 10. The client_list picture is taken before that
// close, and no_list after the key is up. "players" has to stay the first command, and the single
// send and the one cursor show/hide pair are counted exactly by the tests below.
const char* const worldSteps = R"(
at 1 chat "/probe players"
at 2 chat "/probe server"
at 3 chat "/probe send 12"
at 4 key-down tab
at 8 chat "/probe shown"
at 9 screenshot client_list
at 10 chat "/probe close"
at 11 chat "/probe shown"
at 12 key-up tab
at 13 screenshot no_list
at 13 chat "/probe cursor show"
at 14 chat "/probe cursor hide"
at 16 quit
)";

struct ExpectedPlayer {
    int id;
    const char* name;
    int score, ping;
    uint32_t color;
};

// Copied by hand from worldSetUp, so both must change together. Players 7, 20 and 33 are left out
// because the pool test treats the local, the refused-name and the hidden player separately.
const ExpectedPlayer expectedRemotes[] = {
    {3, "Ann", 5, 40, 0x000000FF},
    {12, "Bartholomew_Longname", 123, 80, 0xFF0000FF},
    {1003, "Last_Slot", -5, 999, 0xFFD700FF},
};

class WorldPerClientBuild : public ::testing::TestWithParam<VariantCase> {
protected:
    // One game run per variant, shared by the checks below.
    const sim::RunResult& Run() { return ProbeBuildWindow(GetParam().variant, "world"); }

    // Gives the values the simulated client reported about itself. If the event is missing, the
    // reference goes to a static empty event, which outlives the call, so callers can compare
    // fields without a null check.
    const sim::Event& ClientStart()
    {
        static const sim::Event none;
        const sim::Event* start = Run().First("client_start");
        return start != nullptr ? *start : none;
    }
};

// Looks for the exit event as well as for the absence of crashes and timeouts, so the run has to
// show that it reached its end.
TEST_P(WorldPerClientBuild, RunsToTheEnd)
{
    const sim::RunResult& run = Run();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.First("crash"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    ASSERT_NE(run.First("exit"), nullptr) << run.Describe();
}

TEST_P(WorldPerClientBuild, BuildIsDetectedFromTheEntryPoint)
{
    const VariantCase& c = GetParam();
    const sim::Event* build = Run().First("probe_build");
    ASSERT_NE(build, nullptr) << Run().Describe();
    EXPECT_EQ(build->Int("build"), c.build);
    EXPECT_EQ(build->Int("entry_rva"), c.entryRva);
    EXPECT_TRUE(build->Bool("headers_read"));
}

// Compares two independent accounts: where the probe's scans found the code, and where the client
// says it put it. Only the fallback address and the interface offset are tied to constants in the
// table.
TEST_P(WorldPerClientBuild, ScansFindTheRoutineAndItsCalls)
{
    const VariantCase& c = GetParam();
    const sim::Event* scan = Run().First("probe_scan");
    ASSERT_NE(scan, nullptr) << Run().Describe();
    EXPECT_EQ(scan->Int("format_rva"), ClientStart().Int("format_rva"));
    EXPECT_EQ(scan->Int("routine_rva"), ClientStart().Int("routine_rva"));
    // Where the build has a fixed fallback address, the scan must land on the same routine, so
    // either way of finding it gives one answer.
    if (c.fallbackRva != 0) {
        EXPECT_EQ(scan->Int("routine_rva"), c.fallbackRva);
    }
    // The two literals join into 16 hex digits, so the first eight bytes of the routine are
    // compared.
    EXPECT_EQ(scan->Text("routine_bytes"), "83ec60535556" "8bf1");
    EXPECT_EQ(scan->Int("refresh_rva"), ClientStart().Int("refresh_rva"));
    EXPECT_TRUE(scan->Bool("bitstream_found"));
    EXPECT_EQ(scan->Int("bitstream_init_rva"), ClientStart().Int("bitstream_init_rva"));
    EXPECT_EQ(scan->Int("bitstream_write_rva"), ClientStart().Int("bitstream_write_rva"));
    EXPECT_EQ(scan->Int("bitstream_free_rva"), ClientStart().Int("bitstream_free_rva"));
    EXPECT_EQ(scan->Int("net_interface_offset"), c.netInterfaceOffset);
}

TEST_P(WorldPerClientBuild, PlayerPoolReadsBackTheScenario)
{
    const VariantCase& c = GetParam();
    if (c.build == 0)
        GTEST_SKIP() << "no layout for an unknown build";
    std::map<int, sim::Event> remotes;
    const sim::Event* local = nullptr;
    // Kept in a named vector because local points at one of its elements; the remote rows are
    // copied into the map instead.
    const std::vector<sim::Event> players = Run().Events("probe_player");
    for (const sim::Event& player : players) {
        if (player.Bool("local"))
            local = &player;
        else
            remotes[static_cast<int>(player.Int("id"))] = player;
    }
    ASSERT_NE(Run().First("probe_players"), nullptr) << Run().Describe();
    EXPECT_EQ(Run().First("probe_players")->Int("faults"), 0);

    for (const ExpectedPlayer& expected : expectedRemotes) {
        SCOPED_TRACE(expected.name);
        // Must stop the test before the lookup below: operator[] on a missing id would insert an
        // empty row and upset the size check at the end.
        ASSERT_EQ(remotes.count(expected.id), 1u);
        const sim::Event& row = remotes[expected.id];
        EXPECT_EQ(row.Text("name"), expected.name);
        EXPECT_EQ(row.Text("name_from"), "string");
        // Without getter functions the remote score, ping and colour are expected as 0, though the
        // name is still read from its string object.
        EXPECT_EQ(row.Int("score"), c.hasGetters ? expected.score : 0);
        EXPECT_EQ(row.Int("ping"), c.hasGetters ? expected.ping : 0);
        // The cast compares 32-bit patterns, so a colour with its top bit set, such as 0xFF0000FF,
        // matches whatever sign the event's integer carries.
        EXPECT_EQ(static_cast<uint32_t>(row.Int("color")), c.hasGetters ? expected.color : 0u);
    }
    EXPECT_EQ(remotes.count(33), 0u) << "a hidden player is listed";
    EXPECT_EQ(remotes.count(7), 0u) << "the local player is listed among the remote ones";
    // 29 characters: the string object is refused, the name function answers where there is one.
    ASSERT_EQ(remotes.count(20), c.hasGetters ? 1u : 0u);
    if (c.hasGetters) {
        EXPECT_EQ(remotes[20].Text("name"), "Cristobal_Extraordinarily_Lon");
        EXPECT_EQ(remotes[20].Text("name_from"), "function");
    }
    // Catches ids nobody expected: 3, 12, 1003 and 20 make four with getters, and player 20 drops
    // out without them, leaving three.
    EXPECT_EQ(remotes.size(), c.hasGetters ? 4u : 3u);

    if (c.build == 4) {
        EXPECT_EQ(local, nullptr) << "build 4 has no way to read the local player";
        return;
    }
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Text("name"), "Local_Seven");
    // -1 is the expected id where the pool does not hold it, as in builds 3 and 6.
    EXPECT_EQ(local->Int("id"), c.localIdReadable ? 7 : -1);
    // Build 2 has no getters, yet its local score and ping are still readable: it expects 42 and
    // 33 here while its remote rows expect 0.
    EXPECT_EQ(local->Int("score"), c.build == 2 || c.hasGetters ? 42 : 0);
    EXPECT_EQ(local->Int("ping"), c.build == 2 || c.hasGetters ? 33 : 0);
    if (c.build == 1) {
        EXPECT_EQ(static_cast<uint32_t>(local->Int("color")), 0x2E8B57FFu);
    }
}

TEST_P(WorldPerClientBuild, ServerNameSitsAtByte289)
{
    if (GetParam().build == 0)
        GTEST_SKIP() << "no layout for an unknown build";
    const sim::Event* server = Run().First("probe_server");
    ASSERT_NE(server, nullptr) << Run().Describe();
    // The colour tags in braces must come back untouched, as the name is read raw.
    EXPECT_EQ(server->Text("name"), "{FF0000}Red {FFFFFF}Server");
}

TEST_P(WorldPerClientBuild, RequestThroughEntry25IsRecordedWithItsPayload)
{
    if (GetParam().build == 0)
        GTEST_SKIP() << "no layout for an unknown build";
    const sim::Event* sent = Run().First("probe_send");
    ASSERT_NE(sent, nullptr) << Run().Describe();
    EXPECT_TRUE(sent->Bool("sent"));
    const std::vector<sim::Event> requests = Run().Events("request");
    // worldSteps sends once, so a second request would mean a duplicate.
    ASSERT_EQ(requests.size(), 1u);
    const sim::Event& request = requests[0];
    EXPECT_EQ(request.Int("request"), 23);
    // 16 bits of id plus 8 bits of zero. The id goes low byte first: 12 is 0x000C and gives 0c 00,
    // then 00.
    EXPECT_EQ(request.Int("bits"), 24);
    EXPECT_EQ(request.Text("payload"), "0c0000");  // id 12 in 16 bits, then a zero byte
    EXPECT_EQ(request.Int("priority"), 1);
    EXPECT_EQ(request.Int("reliability"), 9);
    EXPECT_EQ(request.Int("channel"), 0);
    EXPECT_EQ(request.Int("shift_timestamp"), 0);
    EXPECT_TRUE(request.Bool("stream_ok"));
    EXPECT_TRUE(request.Bool("this_ok"));
}

TEST_P(WorldPerClientBuild, ClientObjectsHonourTheirCalls)
{
    const VariantCase& c = GetParam();
    if (c.build == 0)
        GTEST_SKIP() << "no address book for an unknown build";
    const sim::RunResult& run = Run();
    const sim::Event* registration = run.First("add_command");
    ASSERT_NE(registration, nullptr) << run.Describe();
    EXPECT_EQ(registration->Text("name"), "probe");
    EXPECT_TRUE(registration->Bool("this_ok"));
    // Handlers run on the game's main thread with the text after the command name.
    const std::vector<sim::Event> commands = run.Events("probe_command");
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].Text("parameters"), "players");
    for (const sim::Event& command : commands)
        EXPECT_EQ(command.Int("thread"), run.First("start")->Int("main_thread"));

    // The scoreboard object's first field follows TAB; the close function clears it.
    const std::vector<sim::Event> shown = run.Events("probe_shown");
    // One report before the close and one after it, both with TAB held. A build without a close
    // function therefore still reads 1 the second time.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Int("field"), 1);
    EXPECT_EQ(shown[1].Int("field"), c.hasCloseFunction ? 0 : 1);
    const std::vector<sim::Event> closes = run.Events("scoreboard_close");
    ASSERT_EQ(closes.size(), c.hasCloseFunction ? 1u : 0u);
    if (c.hasCloseFunction) {
        EXPECT_EQ(closes[0].Int("argument"), 1);
        EXPECT_TRUE(closes[0].Bool("this_ok"));
    }

    // Cursor: mode (2, 0) then apply to show; mode (0, 1) to hide.
    const std::vector<sim::Event> modes = run.Events("cursor_mode");
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].Int("mode"), 2);
    EXPECT_EQ(modes[0].Int("flag"), 0);
    EXPECT_EQ(modes[1].Int("mode"), 0);
    EXPECT_EQ(modes[1].Int("flag"), 1);
    EXPECT_TRUE(modes[0].Bool("this_ok") && modes[1].Bool("this_ok"));
    // Only showing the cursor applies the mode; hiding it must not add a second call.
    ASSERT_EQ(run.Events("cursor_apply").size(), 1u);
    EXPECT_TRUE(run.First("cursor_apply")->Bool("this_ok"));
}

// Only the probe is loaded, so nothing replaces the client's routine and each call must return 1,
// the client drawing its own list.
TEST_P(WorldPerClientBuild, UndetouredRoutineDrawsTheClientsOwnList)
{
    const sim::RunResult& run = Run();
    const std::vector<sim::Event> calls = run.Events("scoreboard_routine");
    ASSERT_FALSE(calls.empty()) << run.Describe();
    for (const sim::Event& call : calls)
        EXPECT_EQ(call.Int("result"), 1);
    EXPECT_FALSE(run.Events("refresh").empty());
    EXPECT_TRUE(run.First("refresh")->Bool("this_ok"));
    const std::string withList = run.Screenshot("client_list");
    const std::string withoutList = run.Screenshot("no_list");
    ASSERT_FALSE(withList.empty());
    ASSERT_FALSE(withoutList.empty());
    // The list's translucent black box darkens the middle of the picture while TAB is held.
    uint32_t shown = 0, hidden = 0;
    ASSERT_TRUE(sim::ReadPngPixel(withList, 320, 190, shown));
    ASSERT_TRUE(sim::ReadPngPixel(withoutList, 320, 190, hidden));
    const auto brightness = [](uint32_t rgb) { return (rgb >> 16 & 255) + (rgb >> 8 & 255) + (rgb & 255); };
    // The same pixel must lose more than half its brightness: if it sums to 300 without the list,
    // 149 passes and 150 fails. An entirely black picture fails too, since 0 is not less than 0.
    EXPECT_LT(brightness(shown) * 2, brightness(hidden));
}

INSTANTIATE_TEST_SUITE_P(Variants, WorldPerClientBuild, ::testing::ValuesIn(variantCases),
                         [](const ::testing::TestParamInfo<VariantCase>& info) {
                             return std::string("client_") + info.param.variant;
                         });

}  // namespace

// Builds the same world description for a variant whichever window is asked for; steps only names
// the list whose result is returned.
const sim::RunResult& ProbeBuildWindow(const std::string& variant, const std::string& steps)
{
    sim::SharedWorld world;
    world.setup.name = "world_" + variant;
    world.setup.client = variant;
    world.setup.modules = {sim::probeModule};
    world.setup.scenario = worldSetUp;
    world.steps.push_back({"world", worldSteps});
    // These extra windows exist for one variant each, so "typing" and "chain_twice" can be asked
    // of variant 1 only, and "faulting_chain" of variant 2 only.
    if (variant == "1") {
        world.steps.push_back({"typing", typingSteps});
        world.steps.push_back({"chain_twice", chainInstalledTwiceSteps});
    }
    if (variant == "2")
        world.steps.push_back({"faulting_chain", faultingChainSteps});
    return sim::SharedWindow(world, steps);
}

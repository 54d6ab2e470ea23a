// What the panel lists, read from the text the plug-in draws in the simulated game: each client
// build's rows (local row, names inline and on the heap, refused names, hidden slots, scores,
// pings, colours), the count pill and the header, the order of both sort modes, a full server,
// faults in the client's data and the pace of the rebuilds.
#include "panel_runs.h"
#include "panel_text.h"
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using sim::DrawnPanel;
using sim::DrawnRow;
using sim::Line;

// ---------------------------------------------------------------------------------------------
// Every build: the same server, read through each build's layout.

struct RowsCase {
    const char* variant;
    bool panel;          // false: unknown build, the client's own list stays
    bool localRow;       // the build yields a local row
    const char* localId; // its ID column: the pool's id, or "-" where the build cannot read it
    uint32_t localColor; // its name's colour: by the colour method of builds 1 and 2; white otherwise
    bool methods;        // scores, pings, colours and the name fallback through client methods
    const char* serverName;
    const char* title;   // "" : an elided title, checked by its start and end
};

// Local player 7 (17-character name: on the heap), colour 0x2E8B57FF: 4.3:1 on the rows, drawn a
// little brighter (0x2F905A) to reach 4.5:1.
const RowsCase rowsCases[] = {
    {"1", true, true, "7", 0xFF2F905A, true, "{FF0000}Red {00FF00}Green Server", "Red Green Server"},
    {"2", true, true, "7", 0xFFFFFFFF, false, "{FFFFFF}", "SA-MP Server"},
    {"3a", true, true, "-", 0xFFFFFFFF, true, "Open {brace never closed", "Open "},
    {"3b", true, true, "-", 0xFFFFFFFF, true, "W*300", ""},
    {"4a", true, false, "", 0, false, "Plain Server", "Plain Server"},
    {"4b", true, false, "", 0, false, "{ABC}Short {x} code", "Short  code"},
    {"5", true, true, "7", 0xFFFFFFFF, true, "Five {112233}Server", "Five Server"},
    {"6", true, true, "-", 0xFFFFFFFF, true, "{00FF00}", "SA-MP Server"},
    {"0", false, false, "", 0, false, "Unknown", ""},
};

const char refusedName[] = "Name_Refused_By_The_String_29";  // 29 characters: past the string limit

std::string ServerNameOf(const RowsCase& c)
{
    return std::string(c.serverName) == "W*300" ? std::string(300, 'W') : c.serverName;
}

const RowsCase* FindRowsCase(const std::string& variant)
{
    for (const RowsCase& c : rowsCases)
        if (variant == c.variant)
            return &c;
    return nullptr;
}

// After the panel's steps on the same build (panel_in_game_test.cpp), whose server has the rows'
// server name from the start: the server the rows are read from replaces its players (local
// player 7 stays).
std::string RowsOfCase(const RowsCase& c)
{
    return "at 0 remove-player 12\nat 0 remove-player 20\n"
           "at 0 player 0 Alpha score 10 ping 100 color 0x000000FF\n"
           "at 0 player 3 Bravo_On_The_Heap score 200 ping 40 color 0xFF0000FF\n"
           "at 0 player 5 Charlie score -5 ping 160 color 0x00000000\n"
           "at 0 player 9 " + std::string(refusedName) + " score 7 ping 70 color 0x1E90FFFF\n"
           "at 0 player 11 Hidden_One score 1 ping 1 hidden\n"
           "at 1 key-down tab\nat 4 record-text 1\nat 5 key-up tab\nat 6 quit\n";
}

std::vector<DrawnRow> ExpectedRows(const RowsCase& c)
{
    std::vector<DrawnRow> rows;
    if (c.localRow)
        rows.push_back({c.localId, "Local_Player_Heap", "50", "30", c.localColor});
    const uint32_t plain = 0xFFE6E8EF;
    if (c.methods) {
        // Colours through the client's getter: black lifted to 0x48 grey and then, as the
        // readable colours have it, to 0x63, the least grey with 3:1 on the panel's rows; red
        // kept, 0 plain.
        rows.push_back({"0", "Alpha", "10", "100", 0xFF7F7F7F});
        rows.push_back({"3", "Bravo_On_The_Heap", "200", "40", 0xFFFF0000});
        rows.push_back({"5", "Charlie", "-5", "160", plain});
        rows.push_back({"9", refusedName, "7", "70", 0xFF1E90FF});  // through the name function
    } else {
        rows.push_back({"0", "Alpha", "0", "0", plain});
        rows.push_back({"3", "Bravo_On_The_Heap", "0", "0", plain});
        rows.push_back({"5", "Charlie", "0", "0", plain});
    }
    return rows;
}

class RowsPerClientBuild : public ::testing::TestWithParam<RowsCase> {};

TEST_P(RowsPerClientBuild, PanelListsWhatTheBuildCanRead)
{
    const RowsCase& c = GetParam();
    const sim::RunResult& run = PanelBuildWindow(c.variant, "rows");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const std::vector<DrawnPanel> panels = sim::ReadDrawnPanels(run);
    if (!c.panel) {
        EXPECT_TRUE(panels.empty()) << panels[0].Describe();
        const std::vector<std::string> own = sim::TextsDrawnBy(run, "samp.dll");
        EXPECT_FALSE(own.empty()) << "the client's own list was not drawn";
        return;
    }
    ASSERT_EQ(panels.size(), 1u) << run.Describe();
    const DrawnPanel& panel = panels[0];
    ASSERT_TRUE(panel.wellFormed) << panel.Describe();

    const std::vector<DrawnRow> expected = ExpectedRows(c);
    EXPECT_EQ(panel.pill, std::to_string(expected.size()) + " online");
    ASSERT_EQ(panel.rows.size(), expected.size()) << panel.Describe();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(panel.rows[i].id, expected[i].id);
        EXPECT_EQ(panel.rows[i].name, expected[i].name);
        EXPECT_EQ(panel.rows[i].score, expected[i].score);
        EXPECT_EQ(panel.rows[i].ping, expected[i].ping);
        EXPECT_EQ(panel.rows[i].nameColor, expected[i].nameColor);
    }
    if (c.title[0] != '\0') {
        EXPECT_EQ(panel.title, c.title);
    } else {
        // 300 characters do not fit: the start of the name, then "...".
        EXPECT_EQ(panel.title.rfind("WWWWWWWWWW", 0), 0u) << panel.title;
        EXPECT_EQ(panel.title.substr(panel.title.size() - 3), "...") << panel.title;
        EXPECT_LT(panel.title.size(), 128u);
    }
    EXPECT_EQ(panel.footer.rfind("FPS: ", 0), 0u);
    EXPECT_TRUE(sim::TextsDrawnBy(run, "samp.dll").empty()) << "the client's list drew under the panel";
}

INSTANTIATE_TEST_SUITE_P(Variants, RowsPerClientBuild, ::testing::ValuesIn(rowsCases),
                         [](const ::testing::TestParamInfo<RowsCase>& info) {
                             return std::string("build_") + info.param.variant;
                         });

std::vector<std::string> Ids(const DrawnPanel& panel)
{
    std::vector<std::string> ids;
    for (const DrawnRow& row : panel.rows)
        ids.push_back(row.id);
    return ids;
}

// ---------------------------------------------------------------------------------------------

TEST(PanelRows, ScoreModeKeepsTheLocalRowFirstThenHighestScoreThenId)
{
    const std::string scenario = "window 1920 1080\nfps 30\nframes 20000\n"
                                 "local 7 Me score 5 ping 30\n"
                                 "player 1 Negative score -3 ping 30\n"
                                 "player 2 Forty_A score 40 ping 30\n"
                                 "player 4 Forty_B score 40 ping 30\n"
                                 "player 6 Hundred score 100 ping 30\n"
                                 "player 8 Zero score 0 ping 30\n" +
                                 WaitForPlugin(true) + "at 1 key-down tab\nat 4 record-text 1\nat 6 quit\n";
    const sim::RunResult run =
        sim::RunModule("panel_rows_score_mode", "1", sim::pluginModule, scenario,
                       {{"Scoreboard.ini", "[Settings]\r\nsort=score\r\n"}});
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const std::vector<DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), 1u) << run.Describe();
    EXPECT_EQ(Ids(panels[0]), (std::vector<std::string>{"7", "6", "2", "4", "8", "1"})) << panels[0].Describe();
}

// 1004 remote slots in use and a local row: 1005 rows; scrolled to the end, the last 14.
TEST(PanelRows, FullServerListsAllSlotsAndTheLocalRow)
{
    const std::string scenario = "window 1920 1080\nfps 30\nframes 20000\n"
                                 "no-local\nplayers 1004\nlocal 1003 Local_Player score 1 ping 1\n" +
                                 WaitForPlugin(true) +
                                 "at 1 key-down tab\nat 4 record-text 1\n"
                                 "at 5 mouse-move 960 540\nat 6 wheel -30000\nat 8 wheel -30000\n"
                                 "at 11 record-text 1\nat 13 quit\n";
    const sim::RunResult run = sim::RunModule("panel_rows_full_server", "1", sim::pluginModule, scenario);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const std::vector<DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), 2u) << run.Describe();
    EXPECT_EQ(panels[0].pill, "1005 online");
    ASSERT_EQ(panels[0].rows.size(), 14u) << panels[0].Describe();
    EXPECT_EQ(panels[0].rows[0].id, "1003");
    EXPECT_EQ(panels[0].rows[1].id, "0");

    // 1500 rows down, clamped to 1005 - 14: the rows of ids 990 to 1003.
    ASSERT_EQ(panels[1].rows.size(), 14u) << panels[1].Describe();
    EXPECT_EQ(panels[1].rows.front().id, "990") << panels[1].Describe();
    EXPECT_EQ(panels[1].rows.back().id, "1003") << panels[1].Describe();
}

// Faults in the client's data, one after the other while the list stays open: a fault inside a
// row's reads drops that row; one in the walk over the slots ends the walk with the rows so far;
// a pool that cannot be reached gives an empty list. The game runs on throughout.
TEST(PanelRows, FaultsInTheClientsDataDropRowsOrEndTheWalk)
{
    std::string scenario = "window 1920 1080\nfps 30\nframes 20000\n"
                           "local 30 Local_Thirty score 1 ping 1\nplayers 20\n" +
                           WaitForPlugin(true) + "at 1 key-down tab\nat 4 record-text 1\n";
    const char* const faults[] = {"remote-score 2", "player-info 4", "local-color", "slot-words 20", "player-pool"};
    int frame = 5;
    for (const char* fault : faults) {
        scenario += Line("at %d fault ", frame) + fault + "\n";
        scenario += Line("at %d wait-ms 300\n", frame + 1);
        scenario += Line("at %d record-text 1\n", frame + 2);
        frame += 3;
    }
    scenario += Line("at %d key-up tab\nat %d quit\n", frame, frame + 3);
    const sim::RunResult run = sim::RunModule("panel_rows_faults", "1", sim::pluginModule, scenario);
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    for (const sim::Event& fault : run.Events("fault"))
        EXPECT_TRUE(fault.Bool("ok")) << fault.Text("target");

    struct Stage {
        const char* pill;
        std::vector<std::string> firstIds;  // the visible rows start with these
        size_t visible;
    };
    const Stage stages[] = {
        {"21 online", {"30", "0", "1", "2", "3"}, 14},
        {"20 online", {"30", "0", "1", "3", "4"}, 14},    // score getter faults for id 2
        {"19 online", {"30", "0", "1", "3", "5"}, 14},    // id 4's record is unreadable
        {"18 online", {"0", "1", "3", "5", "6"}, 14},     // the local colour getter faults
        {"6 online", {"0", "1", "3", "5", "6", "7"}, 6},  // the walk faults at slot 8's word
        {"0 online", {}, 0},                              // the pool itself is unreadable
    };
    const std::vector<DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), sizeof stages / sizeof stages[0]) << run.Describe();
    for (size_t i = 0; i < panels.size(); ++i) {
        SCOPED_TRACE(panels[i].Describe());
        EXPECT_TRUE(panels[i].wellFormed);
        EXPECT_EQ(panels[i].pill, stages[i].pill);
        ASSERT_EQ(panels[i].rows.size(), stages[i].visible);
        const std::vector<std::string> ids = Ids(panels[i]);
        EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + stages[i].firstIds.size()), stages[i].firstIds);
    }
    EXPECT_TRUE(run.Events("crash").empty());
}

// A small window at 60 frames a second on build 3: the rebuilds' pace, then the frame rate.
const sim::RunResult& PaceWindow(const std::string& steps)
{
    sim::SharedWorld world;
    world.setup.name = "panel_rows_rebuild_pace";
    world.setup.client = "3a";
    world.setup.modules = {sim::pluginModule};
    world.setup.scenario = "window 640 360\nfps 60\nframes 20000\n" + WaitForPlugin(true);
    world.steps = {{"rebuilds", "at 1 key-down tab\nat 2 wait-ms 2000\n"
                                "at 4 wait-for local_name new=1\nat 5 key-up tab\nat 6 key-down tab\n"
                                "at 9 key-up tab\nat 11 quit\n"},
                   // The performance counter moves 20 ms a frame: fifty frames a second of the
                   // meter's clock however the machine's frames come.
                   {"frame_rate", "at 0 clock counter-step 20\nat 1 key-down tab\nat 80 record-text 3\n"
                                  "at 83 key-up tab\nat 85 quit\n"}};
    return sim::SharedWindow(world, steps);
}

// Each rebuild calls the local-name function of builds 3 to 6 once: the first frame with the
// list requested rebuilds at once, later ones at most every 100 ms; reopening rebuilds at once
// although the last rebuild was only a few frames before.
TEST(PanelRows, SnapshotIsRebuiltOnOpeningThenEvery100Ms)
{
    const sim::RunResult& run = PaceWindow("rebuilds");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();

    std::vector<sim::Event> opened;
    for (const sim::Event& e : run.Events("scoreboard_requested"))
        if (e.Bool("requested"))
            opened.push_back(e);
    ASSERT_EQ(opened.size(), 2u) << run.Describe();
    const std::vector<sim::Event> rebuilds = run.Events("local_name");
    ASSERT_GE(rebuilds.size(), 4u) << run.Describe();
    for (const sim::Event& e : rebuilds)
        EXPECT_TRUE(e.Bool("this_ok"));

    // The first rebuild comes in the frame the list is first requested, the next ones never
    // less than 100 ms apart (the log reads the same tick a moment after the plug-in).
    EXPECT_EQ(rebuilds[0].frame, opened[0].frame);
    size_t i = 1;
    for (; i < rebuilds.size() && rebuilds[i].frame < opened[1].frame; ++i)
        EXPECT_GE(rebuilds[i].ms - rebuilds[i - 1].ms, 95) << "rebuild " << i;
    EXPECT_GE(i, 3u) << "the snapshot was not kept fresh while the list stayed open";
    // Reopened a few frames after a rebuild (about 50 ms at 60 frames per second): rebuilt in
    // that very frame all the same.
    ASSERT_LT(i, rebuilds.size());
    EXPECT_EQ(rebuilds[i].frame, opened[1].frame)
        << (rebuilds[i].ms - rebuilds[i - 1].ms) << " ms after the previous rebuild";
}

// The footer counts the frames of the last second of the meter's clock: at fifty frames a second
// of it, 51, the frame exactly a second old counting too, in every frame recorded more than a
// second and a quarter (the meter counts afresh every 250 ms) after TAB.
TEST(PanelRows, FooterCountsTheFramesOfTheLastSecond)
{
    const sim::RunResult& run = PaceWindow("frame_rate");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const sim::Event* stepped = run.First("clock");
    ASSERT_NE(stepped, nullptr) << run.Describe();
    EXPECT_EQ(stepped->Int("counter_step_ms"), 20);
    const std::vector<DrawnPanel> panels = sim::ReadDrawnPanels(run);
    ASSERT_EQ(panels.size(), 3u) << run.Describe();
    for (const DrawnPanel& panel : panels)
        EXPECT_EQ(panel.footer, "FPS: 51") << panel.Describe();
}

}  // namespace

std::string WaitForPlugin(bool knownBuild)
{
    return knownBuild ? "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                      : "at 0 wait-for scoreboard_routine_patched timeout-ms=240000\nat 0 wait-ms 1000\n";
}

std::string RowsSteps(const std::string& variant)
{
    const RowsCase* c = FindRowsCase(variant);
    return c != nullptr ? RowsOfCase(*c) : "";
}

std::string RowsServerName(const std::string& variant)
{
    const RowsCase* c = FindRowsCase(variant);
    return c != nullptr ? ServerNameOf(*c) : "";
}

// The plug-in among the other members of its family in the simulated game: the chat commands
// open and close its settings mode, every opening closes the other members' settings windows
// (known members by their exports, discovered ones through their records, faults contained),
// and a member uses the plug-in's own exported record to open, ask, close and draw its icon.
#include "sim_harness.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

sim::RunResult RunWithFamily(const std::string& name, const std::string& siblings, const std::string& timeline)
{
    return sim::RunModule(name, "1", sim::pluginModule,
                          "window 640 360\nframes 20000\n" + siblings
                              + "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n" + timeline);
}

std::string FamilyMainNames(int count)
{
    std::string lines;
    for (int i = 1; i <= count; ++i)
        lines += sim::Line("sibling FamMain%02d.asi\n", i);
    return lines;
}

// Events of one type between two frames, counted by module.
std::map<std::string, int> CountByModule(const sim::RunResult& run, const std::string& type, int64_t from,
                                         int64_t to)
{
    std::map<std::string, int> counts;
    for (const sim::Event& event : run.Events(type))
        if (event.frame >= from && event.frame <= to)
            ++counts[event.Text("module")];
    return counts;
}

// The texts the plug-in drew in one frame.
std::vector<std::string> TextsOf(const sim::RunResult& run, int64_t frame)
{
    std::vector<std::string> texts;
    for (const sim::Event& text : run.Events("text"))
        if (text.frame == frame && text.Text("module") == "Scoreboard.asi")
            texts.push_back(text.Text("text"));
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& wanted)
{
    for (const std::string& text : texts)
        if (text == wanted)
            return true;
    return false;
}

// A rail label as drawn: whole, or fitted to its row (a start of it and "...").
bool HasLabel(const std::vector<std::string>& texts, const std::string& label)
{
    for (const std::string& text : texts) {
        const size_t kept = text.size() >= 3 ? text.size() - 3 : 0;
        if (text == label || (text.compare(kept, 3, "...") == 0 && label.compare(0, kept, text, 0, kept) == 0))
            return true;
    }
    return false;
}

// Frames of the `record-text` actions, in scenario order.
std::vector<int64_t> RecordingFrames(const sim::RunResult& run)
{
    std::vector<int64_t> frames;
    for (const sim::Event& action : run.Events("action"))
        if (action.Text("text").rfind("record-text", 0) == 0)
            frames.push_back(action.frame);
    return frames;
}

// Known members, the discovered ones (16 valid records before FamZ17 in load order), and
// records that cannot be listed. Every opening of our window sweeps them.
const char* const sweepSiblings =
    "sibling Arvelo.asi\nsibling Hubrana.asi\nsibling sentrel.asi\nsibling sx.asi\n"
    "sibling Beaconry.asi beaconry-only\n"
    "sibling FamCloseFault.asi\nsibling FamFault.asi\nsibling FamThrow.asi\nsibling FamV2.asi\n"
    "sibling FamEmpty.asi\nsibling FamNoOpen.asi\nsibling FamMore.asi\nsibling FamZ17.asi\n";

TEST(FamilyInGame, EveryOpeningClosesTheOtherMembersWindows)
{
    // Frame 1: open, close, open and close again at once (the second opening uses the cached
    // walk); three seconds later, the window closed all the while (an open window's rail would
    // walk again by itself), an opening that walks the modules again; then a close.
    const sim::RunResult run = RunWithFamily("family_sweep", sweepSiblings + FamilyMainNames(14),
                                             "at 1 chat \"/modtab\"\nat 1 chat \"/scoreboard\"\n"
                                             "at 1 chat \"/scoreboard\"\nat 1 chat \"/modtab\"\n"
                                             "at 2 wait-ms 3000\n"
                                             "at 3 chat \"/modtab\"\n"
                                             "at 5 chat \"/scoreboard\"\nat 7 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_TRUE(run.Events("crash").empty());
    const std::vector<sim::Event> commands = run.Events("command");
    ASSERT_EQ(commands.size(), 6u) << run.Describe();
    for (const sim::Event& command : commands)
        EXPECT_TRUE(command.Bool("handled")) << command.Text("text");

    // Cursor: shown at each of the three openings, hidden at each of the three closings.
    std::vector<int64_t> modes;
    for (const sim::Event& cursor : run.Events("cursor_mode"))
        modes.push_back(cursor.Int("mode"));
    EXPECT_EQ(modes, (std::vector<int64_t>{2, 0, 2, 0, 2, 0}));

    const int64_t first = commands.front().frame, last = commands.back().frame;
    const std::map<std::string, int> closes = CountByModule(run, "sibling_close", first, last);
    const std::map<std::string, int> expectedCloses = {
        {"Arvelo.asi", 3}, {"Hubrana.asi", 3}, {"sentrel.asi", 3}, {"Beaconry.asi", 3}};
    EXPECT_EQ(closes, expectedCloses) << "sx.asi stands behind sentrel.asi; Hubrana is closed once per opening";
    for (const sim::Event& close : run.Events("sibling_close")) {
        if (close.Text("module") == "Beaconry.asi") {
            EXPECT_EQ(close.Text("export"), "Zavrin_CloseBeaconrySettings");
        }
        if (close.Text("module") == "Hubrana.asi") {
            EXPECT_EQ(close.Text("export"), "Zavrin_CloseHubranaSettings");
        }
    }

    std::map<std::string, int> expectedRecordCloses = {{"FamCloseFault.asi", 3}, {"FamMore.asi", 3}};
    for (int i = 1; i <= 14; ++i)
        expectedRecordCloses[sim::Line("FamMain%02d.asi", i)] = 3;
    EXPECT_EQ(CountByModule(run, "record_close", first, last), expectedRecordCloses)
        << "the 17th listable member (FamZ17) and everything past it are not listed";

    // Every listable or not, each walk asks each family module once; known members never.
    const std::map<std::string, int> queries = CountByModule(run, "sibling_query", first, last);
    for (const char* module : {"FamThrow.asi", "FamV2.asi", "FamEmpty.asi", "FamNoOpen.asi", "FamMore.asi",
                               "FamZ17.asi", "FamMain07.asi"}) {
        const auto found = queries.find(module);
        EXPECT_EQ(found != queries.end() ? found->second : 0, queries.at("FamFault.asi")) << module;
    }

    // The walk is cached for 2500 ms from its start. Each opening's sweep closes FamCloseFault
    // right after the discovery: an opening walks again only when its sweep comes longer than that
    // after the last walk (near the limit it is not judged: the log's clock is not the plug-in's,
    // and under an emulated CPU an opening takes seconds). FamFault is asked partway through a
    // walk, after the module snapshot, whose length varies by hundreds of ms under emulation, so
    // two walks' queries can come a little under 2500 ms apart; 2000 still tells a cached walk
    // from one repeated at once.
    std::vector<int64_t> walks, sweeps;
    for (const sim::Event& query : run.Events("sibling_query"))
        if (query.Text("module") == "FamFault.asi")
            walks.push_back(query.ms);
    for (const sim::Event& close : run.Events("record_close"))
        if (close.Text("module") == "FamCloseFault.asi")
            sweeps.push_back(close.ms);
    ASSERT_GE(walks.size(), 2u);
    ASSERT_EQ(sweeps.size(), 3u);
    EXPECT_GT(sweeps[2] - sweeps[1], 2700) << "the third opening comes after the wait";
    for (size_t i = 1; i < walks.size(); ++i)
        EXPECT_GT(walks[i] - walks[i - 1], 2000) << "walks " << i - 1 << " and " << i;
    for (size_t i = 1; i < sweeps.size(); ++i) {
        int64_t previousWalk = -100000;
        bool walked = false;
        for (int64_t walk : walks) {
            previousWalk = walk <= sweeps[i - 1] ? walk : previousWalk;
            walked = walked || (walk > sweeps[i - 1] && walk <= sweeps[i]);
        }
        const int64_t gap = sweeps[i] - previousWalk;
        if (gap < 2300) {
            EXPECT_FALSE(walked) << "opening " << i << " swept " << gap << " ms after a walk";
        }
        if (gap > 2700) {
            EXPECT_TRUE(walked) << "opening " << i << " swept " << gap << " ms after a walk";
        }
    }
    EXPECT_EQ(queries.count("Arvelo.asi"), 0u) << "known members are never asked for their record";
}

// A member of the family opens, asks about and closes our window through our record, and draws
// our icon on its rail.
TEST(FamilyInGame, AMemberUsesOurRecord)
{
    const std::string use = "sibling-command FamMore.asi use-family Scoreboard.asi ";
    const sim::RunResult run = RunWithFamily(
        "family_record", "sibling Arvelo.asi\nsibling FamMore.asi\n",
        "at 1 " + use + "query\nat 2 " + use + "open 200 150\nat 3 " + use + "query\n" + "at 4 " + use
            + "open -1 -1\nat 5 " + use + "close\nat 6 " + use + "query\nat 7 " + use + "close\n" + "at 8 " + use
            + "draw-icon 100 100 0xFFFF00FF\nat 10 screenshot own_icon\nat 11 " + use + "draw-icon off\nat 12 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();

    const sim::Event* record = run.First("family_record");
    ASSERT_NE(record, nullptr) << run.Describe();
    EXPECT_EQ(record->Int("version"), 1);
    EXPECT_EQ(record->Text("label"), "Scoreboard (TAB)");
    EXPECT_EQ(record->Text("short_label"), "TAB");
    EXPECT_EQ(record->Int("in_more"), 1);
    EXPECT_TRUE(record->Bool("reserved_zero"));
    for (const char* has : {"has_open", "has_close", "has_query", "has_icon"})
        EXPECT_TRUE(record->Bool(has)) << has;
    for (const sim::Event& again : run.Events("family_record"))
        EXPECT_EQ(again.Text("address"), record->Text("address")) << "the same record on every call";

    std::vector<bool> answers;
    for (const sim::Event& answer : run.Events("family_query_result"))
        answers.push_back(answer.Bool("open"));
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));

    // Opened twice (the second time the open sequence runs again), closed once: our own close is
    // never part of the sweep, and the second close finds the window closed.
    std::vector<std::string> cursor;
    for (const sim::Event& mode : run.Events("cursor_mode"))
        cursor.push_back(std::to_string(mode.frame) + ":" + std::to_string(mode.Int("mode")));
    ASSERT_EQ(cursor.size(), 3u) << run.Describe();
    EXPECT_EQ(run.Events("cursor_mode")[2].Int("mode"), 0);
    EXPECT_EQ(CountByModule(run, "sibling_close", 0, INT64_MAX), (std::map<std::string, int>{{"Arvelo.asi", 2}}));
    EXPECT_EQ(CountByModule(run, "record_close", 0, INT64_MAX), (std::map<std::string, int>{{"FamMore.asi", 2}}));

    std::vector<int64_t> controls;
    for (const sim::Event& write : run.Events("game_write"))
        if (write.Int("address") == 0xB73562)
            controls.push_back(write.Int("value"));
    EXPECT_EQ(controls, (std::vector<int64_t>{1, 0})) << "frozen while open, released at the close";

    // Our icon, drawn by the member in magenta around (100, 100): the middle bar covers the
    // pixel centre (100.5, 100.5), the gap above it does not.
    EXPECT_FALSE(run.Events("family_draw_icon").empty());
    const std::string shot = run.Screenshot("own_icon");
    ASSERT_FALSE(shot.empty()) << run.Describe();
    uint32_t bar = 0, gap = 0, outline = 0;
    ASSERT_TRUE(sim::ReadPngPixel(shot, 100, 100, bar));
    ASSERT_TRUE(sim::ReadPngPixel(shot, 100, 99, gap));
    ASSERT_TRUE(sim::ReadPngPixel(shot, 100, 94, outline));  // the top edge at y - 5.5
    EXPECT_EQ(bar, 0xFF00FFu);
    EXPECT_NE(gap, 0xFF00FFu);
    EXPECT_EQ(outline, 0xFF00FFu);
}

// Known members whose exports fault (an access violation, a Microsoft C++ throw, a breakpoint)
// and a discovered member that the game unloads while the window lists it: each costs at most its
// own row, the window is drawn in every frame and the game runs on.
TEST(FamilyInGame, FaultingSiblingsAndAMemberThatLeavesCostOnlyTheirRows)
{
    const sim::RunResult run = RunWithFamily(
        "family_faults_and_leaving",
        "env SIM_HUBRANA_LOW_FPS 1\n"
        "env SIM_SIBLING_FAULTS \"Hubrana.asi=throw Arvelo.asi=access Velocan.asi=break\"\n"
        "sibling Arvelo.asi\nsibling Velocan.asi\nsibling Hubrana.asi\nsibling FamMain01.asi\n"
        "sibling FamMain02.asi\n",
        // The window opens "More settings" by itself (our row is there) and scrolls the main
        // rows away: the section is closed again, so that all of them are drawn.
        "at 1 chat \"/modtab\"\nat 2 env ZAVRIN_RAIL_MORE 0\nat 2 env ZAVRIN_RAIL_SCROLL 0\n"
        "at 3 record-text 3\n"
        "at 6 env SIM_SIBLING_FAULTS\nat 7 record-text 1\n"
        "at 8 unload-module FamMain01.asi\nat 8 record-text 3\n"
        "at 11 chat \"/modtab\"\nat 12 chat \"/modtab\"\nat 13 record-text 1\n"
        "at 14 chat \"/modtab\"\nat 16 quit\n");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_TRUE(run.Events("crash").empty());
    EXPECT_TRUE(run.Events("action_failed").empty()) << run.Describe();
    const std::vector<sim::Event> commands = run.Events("command");
    ASSERT_EQ(commands.size(), 4u) << run.Describe();

    // The opening's sweep reached every member, the faulting ones included.
    const int64_t opened = commands[0].frame;
    const std::map<std::string, int> closes = CountByModule(run, "sibling_close", opened, opened);
    EXPECT_EQ(closes, (std::map<std::string, int>{{"Arvelo.asi", 1}, {"Hubrana.asi", 1}, {"Velocan.asi", 1}}));
    EXPECT_EQ(CountByModule(run, "record_close", opened, opened),
              (std::map<std::string, int>{{"FamMain01.asi", 1}, {"FamMain02.asi", 1}}));

    const std::vector<int64_t> recorded = RecordingFrames(run);
    ASSERT_EQ(recorded.size(), 4u) << run.Describe();
    // While Zavrin_IsLowFps throws: every frame drawn, the members' rows there, no low-FPS row.
    for (int64_t frame = recorded[0]; frame < recorded[0] + 3; ++frame) {
        const std::vector<std::string> texts = TextsOf(run, frame);
        EXPECT_TRUE(Has(texts, "Settings - Scoreboard (TAB)")) << "frame " << frame;
        for (const char* row : {"Arvelo Deck", "Velocan", "Hubrana Commands", "FamMain01", "FamMain02"})
            EXPECT_TRUE(HasLabel(texts, row)) << row << " in frame " << frame;
        EXPECT_FALSE(Has(texts, "LOW FPS?")) << "frame " << frame;
    }
    int lowFpsQueries = 0;
    for (const sim::Event& query : run.Events("sibling_low_fps"))
        lowFpsQueries += query.frame >= recorded[0] && query.frame < recorded[0] + 3;
    EXPECT_GE(lowFpsQueries, 3) << "asked in every frame, though it faulted each time";
    EXPECT_TRUE(Has(TextsOf(run, recorded[1]), "LOW FPS?")) << "the row is back once Hubrana answers";

    // FamMain01 unloaded: from that very frame on its row is gone and the window still drawn.
    for (int64_t frame = recorded[2]; frame < recorded[2] + 3; ++frame) {
        const std::vector<std::string> texts = TextsOf(run, frame);
        EXPECT_TRUE(Has(texts, "Settings - Scoreboard (TAB)")) << "frame " << frame;
        EXPECT_FALSE(Has(texts, "FamMain01")) << "frame " << frame;
        EXPECT_TRUE(Has(texts, "FamMain02")) << "frame " << frame;
    }
    // A later opening sweeps the members still there, and never the one that left.
    const int64_t reopened = commands[2].frame;
    EXPECT_EQ(CountByModule(run, "record_close", reopened, reopened),
              (std::map<std::string, int>{{"FamMain02.asi", 1}}));
    EXPECT_FALSE(Has(TextsOf(run, recorded[3]), "FamMain01"));
}

}  // namespace

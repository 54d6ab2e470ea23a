// Finding a player in the game: a full server (the local player and 999 others, one with a
// Cyrillic name) in a game whose ANSI code page is 1251 and whose Windows speaks Russian (the
// settings file asks for English), at 1920x1080, with two other mods that
// subclass the game window before the plug-in. A click on the find field, typing through the game
// window as a player's keyboard does, Backspace, the arrows and Enter, then a second search that
// ends with Escape, a third across which a key is held, and a fourth during which both other mods
// unload. The query's rows are read from the text the panel draws; what reached the game, the
// client's chat and the player's controls from the log.
#include "panel_text.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"
#include "sim/common/generated_players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using sim::Line;

constexpr int localId = 0, cyrillicId = 777;
// "ЯРОСЛАВА_Ёлкина" in Windows-1251: capitals Я (0xDF) and Ё (0xA8) fold only in code page 1251.
const std::string cyrillicName = "\xDF\xD0\xCE\xD1\xCB\xC0\xC2\xC0_\xA8\xEB\xEA\xE8\xED\xE0";
// "яро", typed in lower case.
const std::string cyrillicQuery = "\xFF\xF0\xEE";
// Both as the panel draws them, recorded in UTF-8.
const std::string drawnCyrillicName = "ЯРОСЛАВА_Ёлкина";
const std::string drawnCyrillicQuery = "яро";

std::string NameOf(int id)
{
    if (id == localId)
        return "Local_Player";
    return id == cyrillicId ? cyrillicName : sim::GeneratedPlayerName(id);
}

std::string AsciiLower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The ids a query lists, in the panel's order (the local row first, then by id): a name holding
// the query whatever the case of its ASCII letters, or, for digits, an id starting with them.
std::vector<int> ExpectedIds(const std::string& query)
{
    const bool digits = std::all_of(query.begin(), query.end(), [](char c) { return c >= '0' && c <= '9'; });
    std::vector<int> ids;
    for (int id = 0; id < 1000; ++id) {
        const bool named = AsciiLower(NameOf(id)).find(AsciiLower(query)) != std::string::npos;
        if (named || (digits && std::to_string(id).rfind(query, 0) == 0))
            ids.push_back(id);
    }
    return ids;
}

// The header's find field: its right edge is 8 pixels left of the count pill, whose width is its
// text's; a point 214 pixels left of the panel's right edge is inside the field for any pill
// between 60 and 140 pixels wide ("1000 online" is about 90).
PanelLayout FullServerLayout() { return ComputePanelLayout(1920, 1080, 1.0f, 1000, 14); }
int FieldX() { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.x + l.width - 214); }
int FieldY() { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.y + 26 * l.scale); }

// Two other mods that subclass the game window at their first frame, before the plug-in does.
constexpr const char* restoringModule = "AaRestoring.asi";
constexpr const char* leavingModule = "AbLeaving.asi";

std::string FindScenario()
{
    std::string s = "window 1920 1080\nfps 30\nframes 20000\ntimeout-ms 590000\nplayers 999\n";
    s += "subclasser " + std::string(restoringModule) + "\nsubclasser " + std::string(leavingModule) + " leaves\n";
    s += "player 777 \"" + cyrillicName + "\" score 5 ping 50\n";
    s += "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n";
    // The first search: TAB, a click on the field, TAB let go (find mode holds the panel).
    s += "at 2 key-down tab\nat 3 wait-ms 1100\nat 5 record-text 1\nat 6 screenshot rest\n";
    s += Line("at 7 mouse-move %d %d\n", FieldX(), FieldY());
    s += "at 8 mouse-down\nat 9 mouse-up\nat 10 key-up tab\n";
    s += "at 12 type ana\nat 15 record-text 2\nat 16 screenshot find_ana\n";
    s += "at 18 key backspace\nat 20 record-text 1\n";
    s += "at 22 key backspace\nat 23 key backspace\nat 25 type 51\nat 28 record-text 2\n";
    s += "at 30 key down\nat 31 key down\nat 34 key enter\nat 37 record-text 1\nat 38 screenshot after_enter\n";
    // The second: the Cyrillic name by its lower case, W held and T typed, then Escape.
    s += "at 40 key-down tab\nat 42 wait-ms 300\nat 43 mouse-down\nat 44 mouse-up\nat 45 key-up tab\n";
    s += "at 47 type " + cyrillicQuery + "\nat 50 record-text 2\nat 51 screenshot find_cyrillic\n";
    s += "at 53 key-down w\nat 55 key-up w\nat 56 key t\nat 58 record-text 1\n";
    s += "at 60 key escape\nat 63 record-text 1\nat 64 screenshot after_escape\n";
    // Find mode over, T opens the chat again.
    s += "at 66 key t\nat 68 key escape\n";
    // Q held from before find mode and let go in it: its key-up reaches the game.
    s += "at 70 key-down tab\nat 71 wait-ms 300\nat 72 key-down q\nat 73 mouse-down\nat 74 mouse-up\n";
    s += "at 75 key-up tab\nat 76 key-up q\nat 77 type ab\nat 78 key escape\n";
    // In find mode the two mods that subclassed the window before us unload: the one that leaves
    // its procedure behind, then the one that puts its saved one back (dropping ours). The typing
    // stays the query's, and F6 opens the chat once find mode is over (the client is in the chain).
    s += "at 80 key-down tab\nat 81 wait-ms 300\nat 82 mouse-down\nat 83 mouse-up\nat 84 key-up tab\n";
    s += "at 85 unload-module " + std::string(leavingModule) + "\n";
    s += Line("at 86 mouse-move %d %d\nat 87 type xy\n", FieldX() + 20, FieldY());  // a move goes on to the game
    s += "at 89 unload-module " + std::string(restoringModule) + "\nat 91 type tz\nat 93 record-text 1\n";
    s += "at 94 key escape\nat 96 key f6\nat 98 key escape\nat 100 quit\n";
    return s;
}

class FindInGame : public ::testing::Test {
protected:
    static const sim::RunResult& Run()
    {
        static const sim::RunResult run = [] {
            sim::RunSetup setup;
            setup.name = "find_in_game";
            setup.modules = {sim::pluginModule};
            setup.scenario = FindScenario();
            setup.environment = {"LC_ALL=ru_RU.CP1251"};
            // The player's choice over the Russian of this Windows: the checks read English texts.
            setup.files = {{"Scoreboard.ini", "[Settings]\r\nlanguage=en\r\n"}};
            return sim::RunScenario(setup);
        }();
        return run;
    }
    static int64_t FrameOfAction(const std::string& text) { return sim::ActionFrame(Run(), text); }
    // The last panel drawn in frames [from, to); frame -1 when none was.
    static sim::DrawnPanel PanelBetween(int64_t from, int64_t to)
    {
        sim::DrawnPanel last;
        for (const sim::DrawnPanel& panel : sim::ReadDrawnPanels(Run()))
            if (panel.frame >= from && panel.frame < to)
                last = panel;
        return last;
    }
    // The panel recorded by the `record-text` that follows the action `after`.
    static sim::DrawnPanel PanelAfter(const std::string& after)
    {
        const int64_t from = FrameOfAction(after);
        int64_t to = INT64_MAX;
        for (const sim::Event& e : Run().Events("action"))
            if (e.frame > from && e.Text("text").rfind("record-text", 0) != 0 && e.Text("text") != after &&
                e.Text("text").rfind("screenshot", 0) != 0 && e.frame < to)
                to = e.frame;
        return PanelBetween(from, to);
    }
    static std::vector<int> DrawnIds(const sim::DrawnPanel& panel)
    {
        std::vector<int> ids;
        for (const sim::DrawnRow& row : panel.rows)
            ids.push_back(std::atoi(row.id.c_str()));
        return ids;
    }
    static std::vector<int> FirstRows(const std::vector<int>& ids)
    {
        return std::vector<int>(ids.begin(), ids.begin() + std::min<size_t>(ids.size(), 14));
    }
};

TEST_F(FindInGame, RunsInCodePage1251WithoutAFault)
{
    const sim::RunResult& run = Run();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("crash"), nullptr);
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("action_failed"), nullptr) << run.Describe();
    ASSERT_NE(run.First("start"), nullptr);
    EXPECT_EQ(run.First("start")->Int("acp"), 1251);
}

TEST_F(FindInGame, TheFieldAtRestThenTheQuerysRowsAsTyped)
{
    const sim::DrawnPanel atRest = PanelBetween(FrameOfAction("record-text 1"), FrameOfAction("mouse-down"));
    ASSERT_TRUE(atRest.wellFormed) << atRest.Describe();
    EXPECT_EQ(atRest.field, "Find player");
    EXPECT_EQ(atRest.pill, "1000 online");

    struct Step {
        const char* after;  // the action before the record
        std::string query;
    } steps[] = {{"type ana", "ana"}, {"key backspace", "an"}, {"type 51", "51"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.query);
        const sim::DrawnPanel panel = PanelAfter(step.after);
        ASSERT_TRUE(panel.wellFormed) << panel.Describe();
        const std::vector<int> expected = ExpectedIds(step.query);
        EXPECT_EQ(panel.field, step.query);
        EXPECT_EQ(panel.pill, std::to_string(expected.size()) + " of 1000");
        EXPECT_EQ(DrawnIds(panel), FirstRows(expected)) << panel.Describe();
        for (const sim::DrawnRow& row : panel.rows)
            EXPECT_TRUE(AsciiLower(NameOf(std::atoi(row.id.c_str()))).find(AsciiLower(step.query)) !=
                            std::string::npos ||
                        row.id.rfind(step.query, 0) == 0)
                << row.id << " " << row.name;
    }
    const std::vector<int> digits = ExpectedIds("51");
    for (int id : {51, 510, 511, 512, 513, 514, 515, 516, 517, 518, 519})
        EXPECT_NE(std::find(digits.begin(), digits.end(), id), digits.end()) << id;
}

TEST_F(FindInGame, FindModeHoldsThePanelWithTabUpAndEnterSendsTheSecondRowsClick)
{
    const int64_t tabUp = FrameOfAction("key-up tab");
    ASSERT_GT(tabUp, 0);
    EXPECT_GT(PanelAfter("type ana").frame, tabUp) << "drawn after TAB went up";

    const std::vector<sim::Event> requests = Run().Events("request");
    ASSERT_EQ(requests.size(), 1u) << Run().Describe();
    const int second = ExpectedIds("51").at(1);
    char payload[8];
    std::snprintf(payload, sizeof payload, "%02x%02x00", second & 0xFF, second >> 8);
    EXPECT_EQ(requests[0].Text("payload"), payload) << "the second listed row, id " << second;
    EXPECT_GE(requests[0].frame, FrameOfAction("key enter"));
    EXPECT_EQ(PanelAfter("key enter").frame, -1) << "the panel hides once Enter ends find mode with TAB up";
}

TEST_F(FindInGame, CyrillicCapitalsAreFoundByTheirLowerCase)
{
    const sim::DrawnPanel panel = PanelAfter("type " + cyrillicQuery);
    ASSERT_TRUE(panel.wellFormed) << panel.Describe();
    EXPECT_EQ(panel.field, drawnCyrillicQuery);
    EXPECT_EQ(panel.pill, "1 of 1000");
    ASSERT_EQ(panel.rows.size(), 1u) << panel.Describe();
    EXPECT_EQ(panel.rows[0].id, std::to_string(cyrillicId));
    EXPECT_EQ(panel.rows[0].name, drawnCyrillicName);

    const sim::DrawnPanel none = PanelAfter("key t");
    EXPECT_EQ(none.noMatch, "No player matches \"" + drawnCyrillicQuery + "wt\"") << none.Describe();
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(PanelAfter("key escape").frame, -1) << "Escape with TAB up: the panel is gone";
}

// In find mode no key but TAB reached the game's window, the chat never opened and the player
// never moved though W was held; the cursor and the controls were given back each time.
TEST_F(FindInGame, TheGameTheChatAndThePlayerGetNoneOfTheKeys)
{
    const sim::RunResult& run = Run();
    const int64_t lastT = [&] {
        int64_t frame = -1;
        for (const sim::Event& e : run.Events("action"))
            if (e.Text("text") == "key t")
                frame = e.frame;
        return frame;
    }();
    ASSERT_GT(lastT, FrameOfAction("key escape"));
    for (const sim::Event& message : run.Events("wndmsg")) {
        if (message.frame >= lastT)
            break;
        // TAB's own key down and character (it opens the client's list) are the only ones.
        const std::string kind = message.Text("message");
        if (kind == "WM_CHAR") {
            EXPECT_EQ(message.Int("char"), 9) << "frame " << message.frame;
        }
        if (kind == "WM_KEYDOWN") {
            EXPECT_EQ(message.Int("key"), 9) << "frame " << message.frame;
        }
    }
    for (const char* chat : {"chat_open", "chat_char", "chat_submit"})
        for (const sim::Event& e : run.Events(chat))
            EXPECT_GE(e.frame, lastT) << chat << " in frame " << e.frame;
    ASSERT_NE(run.First("chat_open"), nullptr) << "T opens the chat once find mode is over";
    EXPECT_EQ(run.First("player_input"), nullptr) << "W was held while the controls were frozen";

    // Shown and frozen at each click on the field; hidden and given back at Enter and at Escape.
    std::vector<std::string> cursor, controls;
    for (const sim::Event& e : run.Events("cursor_mode"))
        cursor.push_back(std::to_string(e.Int("mode")));
    for (const sim::Event& write : run.Events("game_write"))
        if (write.Int("address") == 0xB73562)
            controls.push_back(std::to_string(write.Int("value")));
    EXPECT_EQ(controls, (std::vector<std::string>{"1", "0", "1", "0", "1", "0", "1", "0"}));
    EXPECT_NE(std::find(cursor.begin(), cursor.end(), "2"), cursor.end());
    ASSERT_FALSE(cursor.empty());
    EXPECT_EQ(cursor.back(), "0");
}

// Q went down before find mode and up in it: the game got both, and none of find mode's typing.
TEST_F(FindInGame, AKeyHeldAcrossFindModeHasItsKeyUpReachTheGame)
{
    const sim::RunResult& run = Run();
    const int64_t down = FrameOfAction("key-down q"), up = FrameOfAction("key-up q");
    const int64_t started = sim::ActionFrame(run, "mouse-down", down);
    const int64_t ended = sim::ActionFrame(run, "key escape", up);
    ASSERT_GT(down, 0);
    ASSERT_GT(started, down);
    ASSERT_GT(up, started);
    ASSERT_GT(ended, up);

    bool downReached = false, upReached = false;
    for (const sim::Event& message : sim::EventsBetween(run, "wndmsg", down, ended + 1)) {
        const std::string kind = message.Text("message");
        downReached = downReached || (kind == "WM_KEYDOWN" && message.Int("key") == 'Q' && message.frame < started);
        upReached = upReached || (kind == "WM_KEYUP" && message.Int("key") == 'Q' && message.frame >= up);
        if (message.frame > started && (kind == "WM_CHAR" || kind == "WM_KEYDOWN")) {
            EXPECT_EQ(message.Int(kind == "WM_CHAR" ? "char" : "key"), 9) << kind << " in frame " << message.frame;
        }
    }
    EXPECT_TRUE(downReached) << "Q went down before find mode";
    EXPECT_TRUE(upReached) << "Q's key-up, in find mode, reached the game";
}

// The mod that left its procedure behind unloads, then the one that puts its saved procedure back:
// nothing called into the code that had gone (which crashes the real game), the typing of both
// moments went into the query and reached neither the game nor the chat, and the chat answers
// again once find mode is over.
TEST_F(FindInGame, OtherModsThatSubclassedBeforeUsUnloadAndTheTypingStaysTheQuerys)
{
    const sim::RunResult& run = Run();
    EXPECT_EQ(run.First("stray_call"), nullptr) << "a call into the unloaded mod's code";
    std::vector<std::string> subclassed;
    for (const sim::Event& e : run.Events("subclass"))
        subclassed.push_back(e.Text("module"));
    EXPECT_EQ(subclassed, (std::vector<std::string>{restoringModule, leavingModule}));
    ASSERT_NE(run.First("subclass_left"), nullptr) << run.Describe();
    ASSERT_NE(run.First("subclass_restored"), nullptr) << run.Describe();
    EXPECT_FALSE(run.First("subclass_restored")->Bool("was_current")) << "ours was on top of it";

    const int64_t leaves = FrameOfAction(std::string("unload-module ") + leavingModule);
    const int64_t ended = sim::ActionFrame(run, "key escape", FrameOfAction("type tz"));
    ASSERT_GT(leaves, 0);
    ASSERT_GT(ended, leaves);
    const sim::DrawnPanel panel = PanelAfter("type tz");
    ASSERT_TRUE(panel.wellFormed) << panel.Describe();
    EXPECT_EQ(panel.field, "xytz");
    for (const sim::Event& message : sim::EventsBetween(run, "wndmsg", leaves, ended)) {
        const std::string kind = message.Text("message");
        EXPECT_TRUE(kind != "WM_CHAR" && kind != "WM_KEYDOWN") << kind << " in frame " << message.frame;
    }
    for (const char* chat : {"chat_open", "chat_char"})
        for (const sim::Event& e : run.Events(chat))
            EXPECT_FALSE(e.frame >= leaves && e.frame <= ended) << chat << " in frame " << e.frame;
    bool reopened = false;
    for (const sim::Event& e : run.Events("chat_open"))
        reopened = reopened || (e.frame > ended && e.Int("key") == 117);
    EXPECT_TRUE(reopened) << "F6 opened the chat after find mode";
}

}  // namespace

// The plug-in in the simulated game, for every client build: holding TAB shows our panel in place
// of the client's list (the unknown build keeps the client's), the game's frame function and
// reset brackets keep working through the patches, and real mouse input selects rows, sends the
// click-player request on a double click and closes the list as each build allows; the panel's
// edges, its scrolling, and the settings mode's hold on the scoreboard branch while TAB is held.
#include "panel_pixels.h"
#include "panel_runs.h"
#include "panel_text.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"
#include "ui/palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int windowWidth = 1280, windowHeight = 720;
constexpr uint32_t selectedFillRgb = palette::selectedFill & 0xFFFFFF;  // fill of the highlighted row (opaque)
constexpr uint32_t tableFillRgb = palette::boxFill & 0xFFFFFF;          // fill of the other rows (opaque)

struct PanelCase {
    const char* variant;
    int build;
    bool panel;         // false: the client's own list stays (unknown build)
    bool localRow;      // the snapshot has a row for the local player
    bool localIdKnown;  // ... with its id (builds 1, 2, 5); otherwise "-" and not clickable
    bool closeMethod;   // the list is closed through the client's close function
};

const PanelCase panelCases[] = {
    {"1", 1, true, true, true, true},    {"2", 2, true, true, true, false},
    {"3a", 3, true, true, false, true},  {"4a", 4, true, false, false, false},
    {"5", 5, true, true, true, true},    {"6", 6, true, true, false, true},
    {"0", 0, false, false, false, false},
};

// Rows in id order: the local player (id 7) first where the build has a local row, then 3, 12, 20.
int RowCount(const PanelCase& c) { return c.localRow ? 4 : 3; }
int RowOf(const PanelCase& c, int id)
{
    const int first = c.localRow ? 1 : 0;
    return id == 3 ? first : id == 12 ? first + 1 : id == 20 ? first + 2 : 0;
}

PanelLayout LayoutFor(int rows) { return ComputePanelLayout(windowWidth, windowHeight, 1.0f, rows, 14); }

// A point inside visible row `row` (0 = first visible) and a point of its fill clear of texts.
int RowCentreY(const PanelLayout& l, int row)
{
    return static_cast<int>(l.tableY + l.rowHeight * (row + 1) + l.rowHeight / 2.0f);
}
int RowClickX(const PanelLayout& l) { return static_cast<int>(l.tableX + l.innerWidth / 2.0f); }
int RowFillX(const PanelLayout& l) { return static_cast<int>(l.tableX + 12.0f * l.scale) + 1; }

using sim::Line;

// Frames of the first phases of the scenario; later actions follow the first click. The checks
// find the frames back through the log (waits shift them).
constexpr int tabDownFrame = 2, shownShotFrame = 6, minimizeFrame = 7, restoreFrame = 11;
constexpr int resetFrame = 13, afterResetShotFrame = 16, firstClickFrame = 18;

// The server of the panel's run of each build, named as the rows' tests of the build want it:
// they bring their own players when their steps come (panel_rows_test.cpp).
std::string PanelWorldSetUp(const std::string& variant)
{
    std::string s = Line("window %d %d\n", windowWidth, windowHeight);
    // A loaded machine may take many seconds a frame: the run's own limit is the harness's.
    s += "fps 30\n"
         "frames 20000\ntimeout-ms 590000\n"
         "double-click-ms 5000\n"
         "local 7 \"Local_Player_Heap\" score 50 ping 30 color 0x2E8B57FF\n"
         "player 3 \"Ann\" score 50 ping 40 color 0xFF0000FF\n"
         "player 12 \"Bartholomew_Longname\" score 40 ping 90 color 0x1E90FFFF\n"
         "player 20 \"Cid\" score 30 ping 200 color 0xFFD700FF\n"
         "server-name \"" + RowsServerName(variant) + "\"\n";
    s += WaitForPlugin(variant != "0");
    return s;
}

std::string PanelSteps(const PanelCase& c)
{
    const PanelLayout l = LayoutFor(RowCount(c));
    const int x = RowClickX(l);
    const int y3 = RowCentreY(l, RowOf(c, 3)), y12 = RowCentreY(l, RowOf(c, 12));
    const int yLocal = RowCentreY(l, 0);
    std::string s;
    s += Line("at %d key-down tab\n", tabDownFrame);
    // A second of the game's clock with the list up, however fast frames come: the throttled
    // score request is due again within it.
    s += Line("at %d wait-ms 1100\n", tabDownFrame + 1);
    s += Line("at %d screenshot shown\n", shownShotFrame);
    // Minimised: nothing is drawn and the game's words are left alone.
    s += Line("at %d minimize\n", minimizeFrame);
    s += Line("at %d restore\n", restoreFrame);
    // A reset through one of the brackets while the panel is up; drawing resumes after it.
    s += Line("at %d reset 5\n", resetFrame);
    s += Line("at %d screenshot after_reset\n", afterResetShotFrame);
    // Clicks select: id 3, then id 12.
    int f = firstClickFrame;
    s += Line("at %d mouse-move %d %d\n", f, x, y3);
    s += Line("at %d mouse-down\nat %d mouse-up\n", f + 1, f + 2);
    // A click outside the panel reaches the game; the right button on a row opens the player menu
    // (kept from the game), which Escape closes.
    s += Line("at %d click 20 %d\n", f + 3, windowHeight - 20);
    s += Line("at %d mouse-move %d %d\n", f + 4, x, y12);
    s += Line("at %d mouse-down right\nat %d mouse-up right\nat %d key escape\n", f + 5, f + 6, f + 6);
    // The game's clock stands still over each double click, so that its two presses fall within the
    // double-click time however long a frame takes.
    s += Line("at %d clock stop\n", f + 7);
    s += Line("at %d mouse-down\nat %d mouse-up\n", f + 7, f + 8);
    s += Line("at %d screenshot selected\n", f + 9);
    // A second press on id 12 within the double-click time: request, then the list closes.
    s += Line("at %d mouse-down\nat %d mouse-up\n", f + 10, f + 11);
    s += Line("at %d clock go\n", f + 11);
    s += Line("at %d screenshot closed\n", f + 15);
    s += Line("at %d key-up tab\n", f + 16);
    // Reopened: a double click on the local row (no id on builds 3 and 6: nothing is sent).
    f += 18;
    s += Line("at %d key-down tab\n", f);
    s += Line("at %d mouse-move %d %d\n", f + 3, x, yLocal);
    s += Line("at %d clock stop\n", f + 4);
    s += Line("at %d mouse-down\nat %d mouse-up\n", f + 4, f + 5);
    s += Line("at %d mouse-down\nat %d mouse-up\n", f + 6, f + 7);
    s += Line("at %d clock go\n", f + 7);
    s += Line("at %d key-up tab\n", f + 10);
    s += Line("at %d screenshot hidden\n", f + 13);
    s += Line("at %d quit\n", f + 14);
    return s;
}

// One of the five words at 0x8E2440 that every overlay pass sets for the game.
bool IsOverlayWord(const sim::Event& write)
{
    const int64_t address = write.Int("address");
    return address >= 0x8E2440 && address <= 0x8E2450;
}

class PanelPerClientBuild : public ::testing::TestWithParam<PanelCase> {
protected:
    const sim::RunResult& Run() { return PanelBuildWindow(GetParam().variant, "panel"); }

    // Colour of one pixel of a screenshot; 0xFFFFFFFF when it cannot be read.
    uint32_t Pixel(const char* shot, int x, int y)
    {
        uint32_t rgb = 0;
        return sim::ReadPngPixel(Run().Screenshot(shot), x, y, rgb) ? rgb : 0xFFFFFFFF;
    }

    uint32_t RowFill(const char* shot, int row)
    {
        const PanelLayout l = LayoutFor(RowCount(GetParam()));
        return Pixel(shot, RowFillX(l), RowCentreY(l, row));
    }

    // Events of one type in frames [from, to).
    std::vector<sim::Event> Between(const std::string& type, int64_t from, int64_t to)
    {
        return sim::EventsBetween(Run(), type, from, to);
    }

    // Frame at which the scenario's action on `line` ran (waits shift later actions).
    int64_t FrameOfAction(const std::string& text) { return sim::ActionFrame(Run(), text); }
};

TEST_P(PanelPerClientBuild, RunsWithoutACrash)
{
    const sim::RunResult& run = Run();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("crash"), nullptr);
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("action_failed"), nullptr) << run.Describe();
}

TEST_P(PanelPerClientBuild, GameFrameFunctionRunsEveryFrameWithItsObject)
{
    const sim::RunResult& run = Run();
    const sim::Event* redirected = run.First("frame_call_redirected");
    ASSERT_NE(redirected, nullptr) << run.Describe();
    EXPECT_EQ(redirected->Text("module"), "Scoreboard.asi");
    int64_t hooked = 0;
    for (const sim::Event& call : run.Events("frame_fn")) {
        if (call.frame <= redirected->frame)
            continue;
        ++hooked;
        EXPECT_TRUE(call.Bool("this_ok")) << "frame " << call.frame;
        EXPECT_FALSE(call.Bool("direct")) << "frame " << call.frame;
    }
    EXPECT_GT(hooked, 30);
    EXPECT_EQ(run.First("frame_fn_missed"), nullptr);
}

TEST_P(PanelPerClientBuild, ResetBracketsStillReachTheGameAndDrawingResumes)
{
    const sim::RunResult& run = Run();
    const sim::Event* sites = nullptr;
    for (const sim::Event& e : run.Events("reset_sites_redirected"))
        sites = &e;
    ASSERT_NE(sites, nullptr) << run.Describe();
    EXPECT_EQ(sites->Int("count"), 26);

    const std::vector<sim::Event> before = run.Events("reset_before");
    const std::vector<sim::Event> after = run.Events("reset_after");
    ASSERT_EQ(before.size(), 1u) << run.Describe();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(before[0].Int("pair"), 5);
    EXPECT_TRUE(before[0].Bool("this_ok"));
    EXPECT_TRUE(before[0].Bool("argument_ok"));
    EXPECT_TRUE(after[0].Bool("this_ok"));
    const sim::Event* reset = run.First("device_reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->Bool("ok")) << "the plug-in's device objects kept the reset from succeeding";

    if (!GetParam().panel)
        return;
    const PanelLayout l = LayoutFor(RowCount(GetParam()));
    const int midX = static_cast<int>(l.x + l.width / 2.0f), headerY = static_cast<int>(l.y + 4.0f);
    EXPECT_EQ(Pixel("after_reset", midX, headerY), Pixel("shown", midX, headerY));
}

TEST_P(PanelPerClientBuild, TabShowsThePanelOrTheClientListOnAnUnknownBuild)
{
    const PanelCase& c = GetParam();
    const PanelLayout l = LayoutFor(RowCount(c));
    const PixelPoint body = PanelBodyPoint(l);
    const uint32_t shown = Pixel("shown", body.x, body.y), hidden = Pixel("hidden", body.x, body.y);
    ASSERT_NE(shown, 0xFFFFFFFFu) << Run().Describe();
    ASSERT_NE(hidden, 0xFFFFFFFFu);
    if (c.panel) {
        EXPECT_TRUE(IsPanelDark(shown)) << std::hex << "shown 0x" << shown << ", hidden 0x" << hidden;
        EXPECT_NE(shown, hidden);
    } else {
        EXPECT_EQ(shown, hidden) << "a panel was drawn on an unknown build";
        // The client's own list, a dark box around the middle of the screen.
        EXPECT_NE(Pixel("shown", windowWidth / 2, windowHeight / 2), Pixel("hidden", windowWidth / 2, windowHeight / 2));
    }

    // The client's routine: suppressed while our panel is drawn, passed on for the unknown build.
    const std::vector<sim::Event> calls = Run().Events("scoreboard_routine");
    ASSERT_FALSE(calls.empty());
    if (!c.panel) {
        EXPECT_EQ(Run().First("request"), nullptr) << "the unknown build's list is the client's";
    }
}

TEST_P(PanelPerClientBuild, DeviceStateIsHandedBackAfterEveryPass)
{
    ASSERT_NE(Run().First("frame_call_redirected"), nullptr) << Run().Describe();
    for (const sim::Event& changed : Run().Events("device_state_changed"))
        ADD_FAILURE() << "frame " << changed.frame << ": " << changed.Text("state") << " left at " << changed.Text("value");
}

// Scores and pings are asked of the server on the first frame of TAB, then at most once a second:
// judged on the log's clock until it first stands still (for the double click).
TEST_P(PanelPerClientBuild, ScoreRequestsFollowTheListAndAreThrottled)
{
    const PanelCase& c = GetParam();
    if (!c.panel)
        GTEST_SKIP() << "the client's own list on an unknown build";
    const int64_t opened = FrameOfAction("key-down tab"), stopped = FrameOfAction("clock stop");
    const std::vector<sim::Event> refreshes = Between("refresh", 0, stopped - 1);
    ASSERT_GE(refreshes.size(), 2u) << Run().Describe();
    EXPECT_EQ(Between("refresh", 0, opened).size(), 0u) << "asked before the list was shown";
    EXPECT_LE(refreshes[0].frame, opened + 1) << "the first frame of TAB forces a request";
    for (size_t i = 1; i < refreshes.size(); ++i) {
        EXPECT_GE(refreshes[i].ms - refreshes[i - 1].ms, 995) << "request " << i;
        EXPECT_TRUE(refreshes[i].Bool("this_ok"));
    }
}

TEST_P(PanelPerClientBuild, MinimisedWindowLeavesTheGameWordsAlone)
{
    const int64_t minimized = FrameOfAction("minimize"), restored = FrameOfAction("restore");
    ASSERT_GT(minimized, 0) << Run().Describe();
    ASSERT_GT(restored, minimized);
    // While shown, every overlay pass sets the five words; none while minimised.
    size_t writesBefore = 0;
    for (const sim::Event& write : Between("game_write", FrameOfAction("key-down tab") + 1, minimized))
        writesBefore += IsOverlayWord(write);
    EXPECT_GE(writesBefore, 5u);
    for (const sim::Event& write : Between("game_write", minimized + 1, restored)) {
        if (IsOverlayWord(write))
            ADD_FAILURE() << "frame " << write.frame << " wrote " << write.Text("address");
    }
}

TEST_P(PanelPerClientBuild, LocalRowIsHighlightedUntilAClickSelectsAnother)
{
    const PanelCase& c = GetParam();
    if (!c.panel)
        GTEST_SKIP() << "no panel on an unknown build";
    if (c.localRow) {
        EXPECT_EQ(RowFill("shown", 0), selectedFillRgb);
        EXPECT_EQ(RowFill("selected", 0), tableFillRgb);
    }
    EXPECT_EQ(RowFill("shown", RowOf(c, 12)), tableFillRgb);
    EXPECT_EQ(RowFill("selected", RowOf(c, 3)), tableFillRgb) << "a click on another row did not move the selection";
    EXPECT_EQ(RowFill("selected", RowOf(c, 12)), selectedFillRgb);
}

TEST_P(PanelPerClientBuild, DoubleClickSendsClickPlayerAndClosesTheList)
{
    const PanelCase& c = GetParam();
    if (!c.panel)
        GTEST_SKIP() << "no panel on an unknown build";
    const std::vector<sim::Event> requests = Run().Events("request");
    // Id 12, then the first row of the reopened list: the local row where it has an id, id 3 on
    // build 4 (no local row); nothing for a local row without an id.
    const char* second = c.localIdKnown ? "070000" : c.localRow ? nullptr : "030000";
    ASSERT_EQ(requests.size(), second != nullptr ? 2u : 1u) << Run().Describe();
    const sim::Event& request = requests[0];
    EXPECT_EQ(request.Int("request"), 23);
    EXPECT_EQ(request.Int("bits"), 24);
    EXPECT_EQ(request.Text("payload"), "0c0000");
    EXPECT_EQ(request.Int("priority"), 1);
    EXPECT_EQ(request.Int("reliability"), 9);
    EXPECT_EQ(request.Int("channel"), 0);
    EXPECT_TRUE(request.Bool("this_ok"));
    if (second != nullptr) {
        EXPECT_EQ(requests[1].Text("payload"), second);
    }

    // The list closes in the frame of the request.
    const std::vector<sim::Event> closes = Between("scoreboard_close", request.frame, request.frame + 1);
    const std::vector<sim::Event> cursor = Between("cursor_mode", request.frame, request.frame + 1);
    if (c.closeMethod) {
        ASSERT_EQ(closes.size(), 1u) << Run().Describe();
        EXPECT_TRUE(closes[0].Bool("this_ok"));
        EXPECT_TRUE(cursor.empty());
    } else {
        EXPECT_TRUE(closes.empty());
        ASSERT_EQ(cursor.size(), 1u) << Run().Describe();
        EXPECT_EQ(cursor[0].Int("mode"), 0);
        EXPECT_TRUE(cursor[0].Bool("this_ok"));
    }
    // Closed: the panel is gone from the next screenshot although TAB is still held.
    const PixelPoint body = PanelBodyPoint(LayoutFor(RowCount(c)));
    EXPECT_EQ(Pixel("closed", body.x, body.y), Pixel("hidden", body.x, body.y));
}

TEST_P(PanelPerClientBuild, PanelKeepsItsClicksAndPassesTheRestOn)
{
    const PanelCase& c = GetParam();
    const PanelLayout l = LayoutFor(RowCount(c));
    const int64_t from = FrameOfAction("key-down tab"), to = FrameOfAction("key-up tab");
    ASSERT_GT(to, from) << Run().Describe();
    int leftInside = 0, leftOutside = 0, rightInside = 0;
    for (const sim::Event& m : Between("wndmsg", from, to)) {
        const std::string message = m.Text("message");
        const bool inside = m.Int("x") >= l.x && m.Int("x") <= l.x + l.width && m.Int("y") >= l.y
            && m.Int("y") <= l.y + l.height;
        if (message == "WM_LBUTTONDOWN" || message == "WM_LBUTTONDBLCLK")
            ++(inside ? leftInside : leftOutside);
        if (message == "WM_RBUTTONDOWN" && inside)
            ++rightInside;
    }
    EXPECT_EQ(leftInside, c.panel ? 0 : 3) << "left presses on the panel reached the game";
    EXPECT_EQ(leftOutside, 1);
    EXPECT_EQ(rightInside, c.panel ? 0 : 1) << "a right press on the panel opens its menu";
    // Keys too: the TAB release, sent while the panel is up, reaches the game.
    bool keyUpReached = false;
    for (const sim::Event& m : Run().Events("wndmsg"))
        keyUpReached = keyUpReached || (m.Text("message") == "WM_KEYUP" && m.Int("key") == VK_TAB && m.frame == to);
    EXPECT_TRUE(keyUpReached);
}

INSTANTIATE_TEST_SUITE_P(Variants, PanelPerClientBuild, ::testing::ValuesIn(panelCases),
                         [](const ::testing::TestParamInfo<PanelCase>& info) {
                             return std::string("build_") + info.param.variant;
                         });

// A list longer than the panel: the wheel scrolls three rows a notch, the panel clamps the
// scroll position at its next frame, and the wheel never reaches the game while the list is up.
TEST(PanelScrolling, WheelScrollsAndTheEndIsClampedAtTheNextFrame)
{
    // Local id 0 and players 1..11 in id order, eight visible rows: the scroll ends at 4.
    const PanelLayout l = ComputePanelLayout(windowWidth, windowHeight, 1.0f, 12, 8);
    ASSERT_EQ(l.maxScroll, 4);
    const int x = RowClickX(l), y = RowCentreY(l, 0);
    std::string s = Line("window %d %d\n", windowWidth, windowHeight);
    s += "fps 30\nframes 20000\ndouble-click-ms 5000\nplayers 11\n"
         "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
         "at 2 key-down tab\n"
         "at 5 mouse-move " + std::to_string(x) + " " + std::to_string(y) + "\n"
         "at 6 wheel -120\n"
         "at 8 wheel -120\n"   // 6: past the end, brought back to 4 when the panel draws
         "at 10 wheel 120\n"   // 1
         "at 12 screenshot scrolled\n"
         // The game's clock stands still over the double click, however long a frame takes.
         "at 13 clock stop\nat 13 mouse-down\nat 14 mouse-up\nat 15 mouse-down\nat 16 mouse-up\nat 16 clock go\n"
         "at 19 key-up tab\n"
         "at 20 wheel 120\n"   // the list is closed: the game gets this one
         "at 23 quit\n";
    const sim::RunResult run =
        sim::RunModule("panel_scrolling", "1", sim::pluginModule, s, {{"Scoreboard.ini", "[Settings]\nmaxRows=8\n"}});
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();

    const std::vector<sim::Event> requests = run.Events("request");
    ASSERT_EQ(requests.size(), 1u) << run.Describe();
    EXPECT_EQ(requests[0].Text("payload"), "010000") << "first visible row after the scroll";

    std::vector<int64_t> wheelDeltas;
    for (const sim::Event& m : run.Events("wndmsg"))
        if (m.Text("message") == "WM_MOUSEWHEEL")
            wheelDeltas.push_back(m.Int("delta"));
    EXPECT_EQ(wheelDeltas, std::vector<int64_t>{120});
}

// Left presses exactly on the panel's edges are the panel's; one pixel outside they reach the
// game. A half notch of the wheel is taken too, without scrolling. (Build 1's run, after the
// panel's steps: the same four rows.)
struct EdgePress {
    int x, y;
    bool reachesGame;
};

std::vector<EdgePress> EdgePresses()
{
    const PanelLayout l = ComputePanelLayout(windowWidth, windowHeight, 1.0f, 4, 14);
    const int left = static_cast<int>(std::ceil(l.x)), right = static_cast<int>(std::floor(l.x + l.width));
    const int top = static_cast<int>(std::ceil(l.y)), bottom = static_cast<int>(std::floor(l.y + l.height));
    const int midX = static_cast<int>(l.x + l.width / 2), midY = static_cast<int>(l.y + l.height / 2);
    return {
        {left, midY, false},  {left - 1, midY, true},  {right, midY, false},  {right + 1, midY, true},
        {midX, top, false},   {midX, top - 1, true},   {midX, bottom, false}, {midX, bottom + 1, true},
    };
}

std::string EdgeSteps()
{
    std::string s = "at 2 key-down tab\n";
    int frame = 5;
    for (const EdgePress& p : EdgePresses()) {
        s += Line("at %d mouse-move %d %d\n", frame, p.x, p.y);
        s += Line("at %d mouse-down\nat %d mouse-up\n", frame + 1, frame + 2);
        frame += 4;
    }
    s += Line("at %d wheel 60\n", frame);
    s += Line("at %d key-up tab\n", frame + 2);
    s += Line("at %d quit\n", frame + 4);
    return s;
}

TEST(PanelEdges, PressesOnTheEdgesAreKeptOnePixelOutsideReachTheGame)
{
    const sim::RunResult& run = PanelBuildWindow("1", "edges");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();

    std::vector<std::pair<int64_t, int64_t>> reached;
    for (const sim::Event& m : run.Events("wndmsg")) {
        if (m.Text("message") == "WM_LBUTTONDOWN" || m.Text("message") == "WM_LBUTTONDBLCLK")
            reached.emplace_back(m.Int("x"), m.Int("y"));
        EXPECT_NE(m.Text("message"), "WM_MOUSEWHEEL") << "a half notch reached the game";
    }
    std::vector<std::pair<int64_t, int64_t>> expected;
    for (const EdgePress& p : EdgePresses())
        if (p.reachesGame)
            expected.emplace_back(p.x, p.y);
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(run.First("request"), nullptr);
}

// "/modtab" while TAB is held: the scoreboard branch is not taken (no panel, nothing kept from
// the game's mouse, no score requests); leaving the mode reopens the list as a first frame.
// (Build 1's run, after the edges' steps.)
const char settingsModeSteps[] = "at 1 key-down tab\nat 4 record-text 1\n"
                                 "at 5 chat \"/modtab\"\nat 8 record-text 1\n"
                                 "at 9 click 640 360\nat 11 wheel 120\n"
                                 "at 13 chat \"/modtab\"\nat 16 record-text 1\n"
                                 "at 17 key-up tab\nat 19 quit\n";

TEST(SettingsModeInGame, TabHeldDrawsNoPanelAndLeavesTheMouseToTheGame)
{
    const sim::RunResult& run = PanelBuildWindow("1", "settings_mode");
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    const std::vector<sim::Event> commands = run.Events("command");
    ASSERT_EQ(commands.size(), 2u) << run.Describe();
    const int64_t entered = commands[0].frame, left = commands[1].frame;

    // Recorded before, in and after the mode: the panel, then the settings window alone, then
    // the panel again.
    const std::vector<sim::DrawnPanel> frames = sim::ReadDrawnPanels(run);
    ASSERT_EQ(frames.size(), 3u) << run.Describe();
    EXPECT_TRUE(frames[0].wellFormed);
    EXPECT_LT(frames[0].frame, entered);
    EXPECT_FALSE(frames[1].wellFormed) << "no panel in the mode";
    EXPECT_GT(frames[1].frame, entered);
    EXPECT_LT(frames[1].frame, left);
    bool windowDrawn = false;
    for (const sim::Event& text : run.Events("text"))
        windowDrawn = windowDrawn || (text.frame == frames[1].frame && text.Text("text") == "Settings - Scoreboard (TAB)");
    EXPECT_TRUE(windowDrawn) << "the settings window instead";
    EXPECT_TRUE(frames[2].wellFormed);
    EXPECT_GT(frames[2].frame, left);

    bool pressReached = false, wheelReached = false;
    for (const sim::Event& message : run.Events("wndmsg")) {
        if (message.frame <= entered || message.frame >= left)
            continue;
        pressReached = pressReached || message.Text("message") == "WM_LBUTTONDOWN";
        wheelReached = wheelReached || message.Text("message") == "WM_MOUSEWHEEL";
    }
    EXPECT_TRUE(pressReached) << "a press on the panel's place was kept from the game";
    EXPECT_TRUE(wheelReached) << "the wheel was kept from the game";

    // Score requests: none in the mode, however long it lasts; a forced one in the very frame
    // the mode ends, since the list then counts as just opened (about 400 ms after the last
    // request, within the 1000 ms an unforced one waits).
    bool forced = false;
    for (const sim::Event& refresh : run.Events("refresh")) {
        EXPECT_FALSE(refresh.frame >= entered && refresh.frame < left) << "request in frame " << refresh.frame;
        forced = forced || refresh.frame == left;
    }
    EXPECT_TRUE(forced);

    // The mode shows the pointer and freezes the player's controls; leaving undoes both.
    std::vector<std::string> controls;
    for (const sim::Event& write : run.Events("game_write"))
        if (write.Int("address") == 0xB73562)
            controls.push_back(std::to_string(write.frame >= left) + ":" + std::to_string(write.Int("value")));
    EXPECT_EQ(controls, (std::vector<std::string>{"0:1", "1:0"}));
    bool cleared = false;
    for (const sim::Event& state : run.Events("controls_state_cleared"))
        cleared = cleared || (state.frame >= entered && state.frame < left && state.Int("zero_bytes") == 24);
    EXPECT_TRUE(cleared) << "the pad state was not cleared on freezing";
}

const PanelCase* FindPanelCase(const std::string& variant)
{
    for (const PanelCase& c : panelCases)
        if (variant == c.variant)
            return &c;
    return nullptr;
}

}  // namespace

const sim::RunResult& PanelBuildWindow(const std::string& variant, const std::string& steps)
{
    sim::SharedWorld world;
    world.setup.name = "panel_" + variant;
    world.setup.client = variant;
    world.setup.modules = {sim::pluginModule};
    world.setup.scenario = PanelWorldSetUp(variant);
    if (const PanelCase* c = FindPanelCase(variant))
        world.steps.push_back({"panel", PanelSteps(*c)});
    if (variant == "1") {
        world.steps.push_back({"edges", EdgeSteps()});
        world.steps.push_back({"settings_mode", settingsModeSteps});
    }
    world.steps.push_back({"rows", RowsSteps(variant)});
    return sim::SharedWindow(world, steps);
}

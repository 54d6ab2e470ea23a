// The player menu and the column labels in the game: a full server (the local player and 999
// others) at 1280x720. A right click on a row opens the menu, which holds the panel after TAB
// went up; "Copy ID" puts the id on the clipboard, "Add to friends" pins the player right after
// the local one and writes the file, "Remove from friends" undoes it, a player who leaves closes
// the menu before its item can run, "Send click" sends the click-player request; while TAB holds
// the client's list up the cursor stays shown however the menu opens and closes. Then another
// program writes the settings file with friends of its own, PING is clicked twice (the friends
// stay in the file), a press on it through another program's window in front sorts nothing, and
// a second run started from the file the first left lists the same order. Last, players leave
// while the list is hidden, and the "Left" tab lists them newest first; a friend (one of those
// the other program wrote) joins and a toast says so, once; the client connects again, and the
// "Left" tab starts empty.
#include "panel_text.h"
#include "sim_harness.h"

#include "scoreboard/panel_layout.h"
#include "sim/common/generated_players.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sim::Line;

constexpr int menuItemCopyId = 1, menuItemFriend = 2, menuItemSendClick = 3;
constexpr int leavingId = 7;
// The players who leave while the list is hidden, newest first; the friend who joins then, in a
// slot the full server left free.
constexpr int leftIds[] = {300, 200, 100};
constexpr int friendJoinId = 1000;
constexpr const char* joiningFriend = "Away_Friend";
// The settings file as another program leaves it mid-run (write-file's escapes): the plug-in's
// keys, and friends added by hand with a comment of the player's.
constexpr const char* editedSettingsFile =
    "[Settings]\\r\\nenabled=1\\r\\nshowFps=1\\r\\nsort=id\\r\\nplayerColor=text\\r\\nmaxRows=14\\r\\n"
    "scale=1.00\\r\\nopacity=0.90\\r\\n[Friends]\\r\\n; added by hand\\r\\nnames=Away_Friend,Zed_Elsewhere\\r\\n";

// At 1280x720 every point the test presses lies within 1024x768, the smallest desktop Wine may
// give a session (the pointer is clamped to it).
PanelLayout FullServerLayout() { return ComputePanelLayout(1280, 720, 1.0f, 1000, 14); }
int RowX() { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.nameX + 30); }
// The middle of the k-th visible row (0: the local player's).
int RowY(int k) { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.tableY + (k + 1.5f) * l.rowHeight); }
// The middle of a menu item, for a menu opened at row k: it hangs from the row's bottom, 5 pixels
// of padding, the header (30 high) and its rule, then the items, 30 high.
int ItemY(int k, int item)
{
    const PanelLayout l = FullServerLayout();
    const float s = l.scale, rowBottom = l.tableY + (k + 2) * l.rowHeight;
    return static_cast<int>(rowBottom + 5 * s + 30 * s + 1 + (item + 0.5f) * 30 * s);
}
int PingLabelX() { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.pingX + l.pingWidth / 2); }
int LabelY() { const PanelLayout l = FullServerLayout(); return static_cast<int>(l.tableY + l.rowHeight / 2); }

std::string RightClick(int frame, int k)
{
    return Line("at %d mouse-move %d %d\n", frame, RowX(), RowY(k)) + Line("at %d mouse-down right\n", frame + 1) +
           Line("at %d mouse-up right\n", frame + 2);
}
std::string ClickItem(int frame, int k, int item)
{
    return Line("at %d mouse-move %d %d\n", frame, RowX() + 40, ItemY(k, item)) + Line("at %d mouse-down\n", frame + 1) +
           Line("at %d mouse-up\n", frame + 2);
}

std::string MenuScenario()
{
    std::string s = "window 1280 720\nfps 30\nframes 20000\ntimeout-ms 590000\nplayers 999\n";
    s += "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n";
    s += "at 2 key-down tab\nat 3 wait-ms 1100\n";
    // Copy ID of id 3, TAB up while the menu is open; the game's clock stands while the toast shows.
    s += RightClick(5, 3) + "at 8 key-up tab\nat 10 record-text 1\nat 11 screenshot menu_open\n";
    s += "at 12 clock stop\n" + ClickItem(13, 3, menuItemCopyId) + "at 17 record-text 1\nat 18 clock go\n";
    s += "at 19 record-clipboard\n";
    // Add id 5 to the friends, then take it off again from its new place (the second row).
    s += "at 21 key-down tab\nat 22 wait-ms 300\n" + RightClick(24, 5) + ClickItem(27, 5, menuItemFriend);
    s += "at 31 record-text 1\nat 32 screenshot friend_pinned\nat 33 record-file Scoreboard.ini\n";
    s += RightClick(34, 1) + "at 38 record-text 1\n" + ClickItem(40, 1, menuItemFriend) + "at 44 record-text 1\n";
    // Id 7 leaves while its menu is open with "Send click" under the mouse; the press comes after.
    s += RightClick(46, leavingId) + Line("at 50 mouse-move %d %d\n", RowX() + 40, ItemY(leavingId, menuItemSendClick));
    s += Line("at 52 remove-player %d\nat 53 wait-ms 600\nat 55 record-text 1\n", leavingId);
    s += "at 56 mouse-down\nat 57 mouse-up\nat 59 record-text 1\n";
    // Send click on the row now at place 8 (id 9).
    s += RightClick(61, 8) + ClickItem(64, 8, menuItemSendClick) + "at 69 key-up tab\n";
    // Another program writes the file, friends the plug-in does not know among it; the PING click
    // saves next.
    s += std::string("at 70 write-file Scoreboard.ini ") + editedSettingsFile + "\n";
    // PING twice.
    s += "at 71 key-down tab\nat 72 wait-ms 300\n";
    s += Line("at 74 mouse-move %d %d\nat 75 mouse-down\nat 76 mouse-up\nat 77 record-file Scoreboard.ini\n"
              "at 78 record-text 1\n", PingLabelX(), LabelY());
    s += "at 80 mouse-down\nat 81 mouse-up\nat 83 record-text 1\nat 84 screenshot sorted_by_ping\n";
    // Another program's window in front of the game: a press on PING there sorts nothing.
    s += "at 85 foreground other\nat 86 mouse-down\nat 87 mouse-up\nat 89 record-text 1\nat 90 foreground game\n";
    s += "at 92 key-up tab\n";
    // Players leave while the list is hidden, a second apart: the watch sees each in a look of
    // its own. TAB, then a press on the "Left" tab where the panel drew it.
    s += "at 94 mark left_players\n";
    for (int i = 0; i < 3; ++i)
        s += Line("at %d remove-player %d\nat %d wait-ms 1100\n", 95 + 3 * i, leftIds[2 - i], 96 + 3 * i);
    s += "at 104 key-down tab\nat 105 wait-ms 300\nat 107 record-text 1\nat 108 point-at Left (\n"
         "at 109 mouse-down\nat 110 mouse-up\nat 112 record-text 1\nat 113 screenshot left_tab\nat 114 key-up tab\n";
    // A friend joins, and someone who is not one: every frame of the next seconds recorded.
    s += Line("at 116 record-text 2000\nat 117 mark friend_joins\nat 117 player %d ", friendJoinId) + joiningFriend +
         Line("\nat 117 player %d Not_A_Friend\nat 118 wait-ms 2500\n", friendJoinId + 1);
    // The client connects again: nobody has left that server yet.
    s += "at 120 mark reconnect\nat 120 reconnect\nat 121 wait-ms 1100\nat 123 key-down tab\nat 124 wait-ms 300\n"
         "at 126 record-text 1\nat 127 key-up tab\nat 129 quit\n";
    return s;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The ids of a full server by ping (ties by id), the local player first; without `gone`.
std::vector<int> IdsByPing(bool descending, int gone)
{
    std::vector<int> ids;
    for (int id = 1; id < 1000; ++id)
        if (id != gone)
            ids.push_back(id);
    std::stable_sort(ids.begin(), ids.end(), [descending](int a, int b) {
        const int pa = sim::GeneratedPlayerPing(a), pb = sim::GeneratedPlayerPing(b);
        return descending ? pa > pb : pa < pb;
    });
    ids.insert(ids.begin(), 0);
    ids.resize(14);
    return ids;
}

std::vector<int> DrawnIds(const sim::DrawnPanel& panel)
{
    std::vector<int> ids;
    for (const sim::DrawnRow& row : panel.rows)
        ids.push_back(std::atoi(row.id.c_str()));
    return ids;
}

// Request 23 carries the player's id (16 bits, low byte first) and a zero byte.
std::string ClickPayload(int id)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x00", id & 0xFF, (id >> 8) & 0xFF);
    return text;
}

class PlayerMenuInGame : public ::testing::Test {
protected:
    static const sim::RunResult& Run()
    {
        static const sim::RunResult run = [] {
            sim::RunSetup setup;
            setup.name = "player_menu_in_game";
            setup.modules = {sim::pluginModule};
            setup.scenario = MenuScenario();
            return sim::RunScenario(setup);
        }();
        return run;
    }
    // The run started again from the settings file the first one left.
    static const sim::RunResult& Restart()
    {
        static const sim::RunResult run = [] {
            sim::RunSetup setup;
            setup.name = "player_menu_restart";
            setup.modules = {sim::pluginModule};
            setup.files = {{"Scoreboard.ini", ReadFile(Run().folder + "Scoreboard.ini")}};
            setup.scenario = "window 1280 720\nfps 30\nframes 20000\ntimeout-ms 590000\nplayers 999\n"
                             "at 0 wait-for add_command name=scoreboard timeout-ms=240000\n"
                             "at 2 key-down tab\nat 3 wait-ms 1100\nat 5 record-text 1\nat 7 key-up tab\nat 9 quit\n";
            return sim::RunScenario(setup);
        }();
        return run;
    }
    static int64_t FrameOfAction(const std::string& text, int nth = 1)
    {
        return sim::ActionFrame(Run(), text, -1, nth);
    }
    // The panels recorded by `record-text`, in order.
    static std::vector<sim::DrawnPanel> Recorded(const sim::RunResult& run)
    {
        std::vector<sim::DrawnPanel> recorded;
        for (const sim::DrawnPanel& panel : sim::ReadDrawnPanels(run))
            recorded.push_back(panel);
        return recorded;
    }
    static std::vector<sim::Event> ClickRequests()
    {
        std::vector<sim::Event> clicks;
        for (const sim::Event& e : Run().Events("request"))
            if (e.Int("request") == 23)
                clicks.push_back(e);
        return clicks;
    }
    static bool DrewText(const std::vector<const sim::Event*>& texts, const std::string& text)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const sim::Event* e) { return e->Text("text") == text; });
    }
};

TEST_F(PlayerMenuInGame, RunsWithoutAFault)
{
    const sim::RunResult& run = Run();
    ASSERT_EQ(run.exitCode, 0u) << run.Describe();
    EXPECT_EQ(run.First("crash"), nullptr);
    EXPECT_EQ(run.First("wait_timeout"), nullptr) << run.Describe();
    EXPECT_EQ(run.First("action_failed"), nullptr) << run.Describe();
    EXPECT_NE(run.Screenshot("menu_open"), "");
}

// The recorded panels, in the scenario's order: 0 the menu open after TAB went up, 1 the toast,
// 2 the friend pinned, 3 the friend's menu, 4 the friend gone, 5 the leaving player's menu closed,
// 6 the press after it, 7 and 8 by ping, 9 after the press through the other window.
TEST_F(PlayerMenuInGame, CopyIdPutsTheIdOnTheClipboard)
{
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_GE(panels.size(), 1u) << Run().Describe();
    EXPECT_EQ(panels[0].menu, (std::vector<std::string>{"Copy name", "Copy ID", "Add to friends", "Send click"}))
        << panels[0].Describe();
    EXPECT_EQ(panels[0].menuName, "Kenji_Tanaka") << "the header names whom the menu acts on";
    EXPECT_EQ(panels[0].menuId, "ID 3");
    EXPECT_FALSE(panels[0].rows.empty()) << "the menu holds the panel with TAB up";

    const sim::Event* clipboard = Run().First("clipboard");
    ASSERT_NE(clipboard, nullptr) << Run().Describe();
    EXPECT_TRUE(clipboard->Bool("opened"));
    EXPECT_EQ(clipboard->Text("text"), "3");
    bool copied = false;
    for (const sim::Event& e : Run().Events("text"))
        copied = copied || (e.Text("module") == "Scoreboard.asi" && e.Text("text") == "Copied");
    EXPECT_TRUE(copied) << "the toast";
}

TEST_F(PlayerMenuInGame, AFriendIsPinnedAfterTheLocalPlayerUntilRemoved)
{
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_GE(panels.size(), 5u) << Run().Describe();
    const sim::Event* file = Run().First("file");
    ASSERT_NE(file, nullptr) << Run().Describe();
    EXPECT_NE(file->Text("text").find("[Friends]"), std::string::npos) << file->Text("text");
    EXPECT_NE(file->Text("text").find("names=" + sim::GeneratedPlayerName(5)), std::string::npos)
        << file->Text("text");

    // The star, in the accent colour, before the name of the second row.
    const PanelLayout l = FullServerLayout();
    const std::string shot = Run().Screenshot("friend_pinned");
    int accentPixels = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            uint32_t rgb = 0;
            ASSERT_TRUE(sim::ReadPngPixel(shot, static_cast<int>(l.nameX + 5 * l.scale) + dx, RowY(1) + dy, rgb))
                << shot;
            accentPixels += rgb == 0x8B5CF6u;
        }
    EXPECT_GT(accentPixels, 0) << "the star's middle";

    const sim::DrawnPanel& pinned = panels[2];
    ASSERT_GE(pinned.rows.size(), 7u) << pinned.Describe();
    EXPECT_EQ(DrawnIds(pinned), (std::vector<int>{0, 5, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13})) << pinned.Describe();
    EXPECT_EQ(pinned.rows[1].name, sim::GeneratedPlayerName(5));
    ASSERT_EQ(panels[3].menu.size(), 4u) << panels[3].Describe();
    EXPECT_EQ(panels[3].menu[2], "Remove from friends");
    EXPECT_EQ(DrawnIds(panels[4]), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}))
        << panels[4].Describe();
    const std::string saved = ReadFile(Run().folder + "Scoreboard.ini");
    EXPECT_EQ(saved.find(sim::GeneratedPlayerName(5)), std::string::npos) << "removed again: " << saved;
}

TEST_F(PlayerMenuInGame, APlayerWhoLeavesClosesTheMenuAndNothingIsSent)
{
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_GE(panels.size(), 7u) << Run().Describe();
    EXPECT_TRUE(panels[5].menu.empty()) << panels[5].Describe();
    for (const sim::DrawnRow& row : panels[5].rows)
        EXPECT_NE(row.id, std::to_string(leavingId));
    const int64_t removed = FrameOfAction(Line("remove-player %d", leavingId));
    const int64_t sendClick = FrameOfAction("mouse-down", 5);  // the menu's Send click on id 9
    ASSERT_GT(removed, 0);
    for (const sim::Event& click : ClickRequests())
        EXPECT_FALSE(click.frame > removed && click.frame < sendClick) << "a request after the player left";
}

TEST_F(PlayerMenuInGame, SendClickSendsTheClickPlayerRequest)
{
    const std::vector<sim::Event> clicks = ClickRequests();
    ASSERT_EQ(clicks.size(), 1u) << Run().Describe();
    EXPECT_EQ(clicks[0].Text("payload"), ClickPayload(9));
}

// Friends written into the file behind the plug-in's back stay when a label click saves: the
// save takes the file's list as it is and writes every setting again (the file was not as left).
TEST_F(PlayerMenuInGame, FriendsEditedBehindThePluginStayThroughALabelClick)
{
    const sim::Event* written = Run().First("file_written");
    ASSERT_NE(written, nullptr) << Run().Describe();
    EXPECT_TRUE(written->Bool("ok"));
    const std::vector<sim::Event> files = Run().Events("file");
    ASSERT_EQ(files.size(), 2u) << Run().Describe();
    const std::string afterClick = files[1].Text("text");
    EXPECT_NE(afterClick.find("[Friends]\r\n; added by hand\r\nnames=Away_Friend,Zed_Elsewhere\r\n"),
              std::string::npos)
        << afterClick;
    EXPECT_NE(afterClick.find("sort=ping\r\n"), std::string::npos) << afterClick;
    EXPECT_NE(afterClick.find("friendsFirst=1\r\n"), std::string::npos) << "every key written again: " << afterClick;
    const std::string last = ReadFile(Run().folder + "Scoreboard.ini");
    EXPECT_NE(last.find("names=Away_Friend,Zed_Elsewhere"), std::string::npos) << last;
}

TEST_F(PlayerMenuInGame, PingTwiceSortsByPingDescendingAndARestartKeepsIt)
{
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_GE(panels.size(), 9u) << Run().Describe();
    EXPECT_EQ(DrawnIds(panels[7]), IdsByPing(false, leavingId)) << panels[7].Describe();
    EXPECT_EQ(DrawnIds(panels[8]), IdsByPing(true, leavingId)) << panels[8].Describe();
    const std::string file = ReadFile(Run().folder + "Scoreboard.ini");
    EXPECT_NE(file.find("sort=ping"), std::string::npos) << file;
    EXPECT_NE(file.find("sortDescending=1"), std::string::npos) << file;

    const sim::RunResult& restart = Restart();
    ASSERT_EQ(restart.exitCode, 0u) << restart.Describe();
    const std::vector<sim::DrawnPanel> again = Recorded(restart);
    ASSERT_EQ(again.size(), 1u) << restart.Describe();
    EXPECT_EQ(DrawnIds(again[0]), IdsByPing(true, 0)) << again[0].Describe();
}

// The client's list owns the cursor while it shows: from TAB's second press to the click request
// that closes the list, however often the menu opened and closed, the cursor was never hidden.
TEST_F(PlayerMenuInGame, TheCursorIsNotHiddenUnderTheClientsList)
{
    const int64_t tabDown = FrameOfAction("key-down tab", 2);
    const std::vector<sim::Event> clicks = ClickRequests();
    ASSERT_GT(tabDown, 0);
    ASSERT_EQ(clicks.size(), 1u) << Run().Describe();
    int menus = 0;
    for (const sim::Event& e : Run().Events("action"))
        menus += e.frame > tabDown && e.frame < clicks[0].frame && e.Text("text") == "mouse-down right";
    EXPECT_GE(menus, 4) << "the menu opened and closed under the list";
    for (const sim::Event& mode : Run().Events("cursor_mode"))
        EXPECT_FALSE(mode.frame >= tabDown && mode.frame < clicks[0].frame && mode.Int("mode") == 0)
            << "hidden in frame " << mode.frame;
    bool shownBefore = false;
    for (const sim::Event& pointer : Run().Events("pointer_shown")) {
        if (pointer.frame <= tabDown) {
            shownBefore = pointer.Bool("shown");
        } else if (pointer.frame < clicks[0].frame) {
            EXPECT_TRUE(pointer.Bool("shown")) << "the pointer went in frame " << pointer.frame;
        }
    }
    EXPECT_TRUE(shownBefore) << "the list showed the pointer";
}

// A press on PING while another program's window is in front of the game lands on that window;
// the list keeps its order by ping, descending, and the file too (see the restart above).
TEST_F(PlayerMenuInGame, APressWhileAnotherWindowIsInFrontDoesNothing)
{
    const std::vector<sim::Event> fronts = Run().Events("foreground");
    ASSERT_EQ(fronts.size(), 2u) << Run().Describe();
    ASSERT_TRUE(fronts[0].Bool("ok")) << "another program's window came to the front";
    EXPECT_TRUE(fronts[1].Bool("ok"));
    ASSERT_NE(Run().First("other_input"), nullptr) << "the press landed on the other window";
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_GE(panels.size(), 10u) << Run().Describe();
    EXPECT_EQ(DrawnIds(panels[9]), IdsByPing(true, leavingId)) << panels[9].Describe();
    const int64_t front = fronts[0].frame, back = fronts[1].frame;
    for (const sim::Event& message : Run().Events("wndmsg"))
        EXPECT_FALSE(message.frame > front && message.frame < back && message.Text("message") == "WM_LBUTTONDOWN")
            << "the game window had the press";
}

// Three players leave while the list is hidden; with TAB held again a press on "Left (4)" lists
// them newest first, before id 7 who left while the menu was open, each with the score the list
// last showed and "just now" where the ping was.
TEST_F(PlayerMenuInGame, PlayersWhoLeftWhileTheListWasHiddenAreListedNewestFirst)
{
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    const int64_t marked = FrameOfAction("mark left_players");
    ASSERT_GT(marked, 0) << Run().Describe();
    std::vector<sim::DrawnPanel> after;
    for (const sim::DrawnPanel& panel : panels)
        if (panel.frame > marked && panel.wellFormed)
            after.push_back(panel);
    ASSERT_GE(after.size(), 2u) << Run().Describe();
    EXPECT_FALSE(after[0].onLeftTab) << "the list opens on Online";
    EXPECT_EQ(after[0].leftTab, "Left (4)");
    const sim::DrawnPanel& left = after[1];
    ASSERT_TRUE(left.onLeftTab) << left.Describe();
    EXPECT_EQ(left.pill, "4 left");
    ASSERT_EQ(left.rows.size(), 4u) << left.Describe();
    const int expectedIds[] = {leftIds[0], leftIds[1], leftIds[2], leavingId};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(left.rows[i].id, std::to_string(expectedIds[i]));
        EXPECT_EQ(left.rows[i].name, sim::GeneratedPlayerName(expectedIds[i]));
        EXPECT_EQ(left.rows[i].score, std::to_string(sim::GeneratedPlayerScore(expectedIds[i])));
        if (i < 3) {
            EXPECT_EQ(left.rows[i].ping, "just now");
        }
    }
    EXPECT_NE(Run().Screenshot("left_tab"), "");
}

// A friend joins while the list is hidden: one toast names them (drawn in consecutive frames, the
// one toast on screen); the player joining with them is no friend and goes untold.
TEST_F(PlayerMenuInGame, AFriendWhoJoinsIsToldOfOnce)
{
    const int64_t joined = FrameOfAction("mark friend_joins"), reconnected = FrameOfAction("mark reconnect");
    ASSERT_GT(joined, 0) << Run().Describe();
    ASSERT_GT(reconnected, joined);
    std::vector<int64_t> toastFrames;
    for (const sim::Event& e : Run().Events("text")) {
        if (e.frame < joined || e.frame >= reconnected || e.Text("module") != "Scoreboard.asi")
            continue;
        const std::string text = e.Text("text");
        EXPECT_EQ(text.find("Not_A_Friend"), std::string::npos) << text;
        EXPECT_TRUE(text == std::string(joiningFriend) + " joined") << "frame " << e.frame << ": " << text;
        toastFrames.push_back(e.frame);
    }
    ASSERT_FALSE(toastFrames.empty()) << Run().Describe();
    EXPECT_EQ(toastFrames.back() - toastFrames.front() + 1, static_cast<int64_t>(toastFrames.size()))
        << "one toast, shown frame after frame";
}

// Connected again (a new player pool, nobody on it yet): the "Left" list of the server before is
// gone.
TEST_F(PlayerMenuInGame, ConnectingAgainEmptiesTheLeftList)
{
    const int64_t reconnected = FrameOfAction("mark reconnect");
    ASSERT_GT(reconnected, 0) << Run().Describe();
    ASSERT_NE(Run().First("reconnect"), nullptr) << Run().Describe();
    const std::vector<sim::DrawnPanel> panels = Recorded(Run());
    ASSERT_FALSE(panels.empty());
    const sim::DrawnPanel& last = panels.back();
    ASSERT_TRUE(last.wellFormed) << last.Describe();
    EXPECT_GT(last.frame, reconnected);
    EXPECT_EQ(last.leftTab, "Left (0)");
    EXPECT_EQ(last.pill, "1 online") << "the local player alone";
}

}  // namespace

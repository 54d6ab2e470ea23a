// The player menu on the recording device (fonts measure 10 pixels a character): a right click on
// a row opens it at the cursor and holds the panel (cursor shown, controls frozen) until it
// closes; the arrows, Enter and Escape, a press on an item or outside it; what each item does
// (the clipboard, the friend list and its file, the order of the rows); and a player who leaves.
// Then the header's tabs: the "Left" tab lists the players who left, the find field filters them,
// and the menu on one of them offers what can be done for a player who is gone.
#include "client/client_module.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_client_image.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "render/fonts.h"
#include "render/single_precision.h"
#include "scoreboard/left_players.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_header.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/panel_tabs.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "support/clipboard_text.h"
#include "support/input_frames.h"
#include "support/panel_world.h"
#include "support/player_row_name.h"
#include "ui/toast.h"

#include <windows.h>

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class PlayerMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeControlsMemoryUsable());
        ASSERT_TRUE(image_.valid());
        image_.RouteClientFunctions(1);
        image_.PlaceObject(GetAddressBook(1)->gameObjectSlot);
        saved_ = loadedClient;
        loadedClient = image_.AsClient(1);  // no scoreboard object: closing the list does nothing
        // A window of the game's for the clipboard to belong to (no subclass goes on it here).
        window_ = CreateWindowExA(0, "STATIC", "menu test", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
        ASSERT_NE(window_, nullptr);
        WriteU32(game::mainWindowHandle, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window_)));
        StartPanelWorld("menu_test", path_);
        FillNumberedSnapshot(8);
        MarkPlayerRows();
        SortPlayerSnapshot();
        clientCalls.clear();
    }
    void TearDown() override
    {
        EndPanelWorld(path_);
        WriteU32(game::mainWindowHandle, 0);
        DestroyWindow(window_);
        loadedClient = saved_;
        ControlsByte() = 0;
    }

    PanelLayout Layout() const
    {
        return ComputePanelLayout(static_cast<float>(device_.viewport.Width),
                                  static_cast<float>(device_.viewport.Height), settings.scale,
                                  playerSnapshot.rowCount, settings.maxRows);
    }
    // The middle of the k-th drawn row (0: the local player's).
    float RowX() const { return Layout().nameX + 30; }
    float RowY(int32_t k) const { const PanelLayout l = Layout(); return l.tableY + (k + 1.5f) * l.rowHeight; }

    void Draw(const FrameInput& input)
    {
        device_.calls.clear();
        for (ID3DXFont* font : {scoreboardFonts.row, scoreboardFonts.rowBold, scoreboardFonts.caption})
            if (font != nullptr)
                static_cast<RecordingFont*>(font)->textCalls.clear();
        DrawScoreboardPanel(&device_, input, 100000);
    }
    void RightClick(float x, float y)
    {
        Draw(frames_.NextRight(x, y, true));
        Draw(frames_.NextRight(x, y, false));
    }
    void LeftClick(float x, float y)
    {
        Draw(frames_.Next(x, y, true));
        Draw(frames_.Next(x, y, false));
    }
    MenuLayout Menu() const
    {
        return LayOutPlayerMenu(panelState.menu, Layout().scale, static_cast<float>(device_.viewport.Width),
                                static_cast<float>(device_.viewport.Height));
    }
    void ClickItem(MenuItem item)
    {
        const MenuLayout m = Menu();
        LeftClick(m.x + m.w / 2, m.itemsTop + (static_cast<int32_t>(item) + 0.5f) * m.itemHeight);
    }
    // The texts drawn in the row font (the menu's items among them), top down.
    std::vector<std::string> RowFontTexts() const
    {
        std::vector<std::string> texts;
        for (const TextCall& call : DrawnTexts(scoreboardFonts.row))
            texts.push_back(call.text);
        return texts;
    }
    bool Drew(const std::string& text) const
    {
        for (const std::string& drawn : RowFontTexts())
            if (drawn == text)
                return true;
        return false;
    }
    bool DrewStarting(const std::string& start) const
    {
        for (const std::string& drawn : RowFontTexts())
            if (drawn.rfind(start, 0) == 0)
                return true;
        return false;
    }
    int32_t SecondRowId() const { return playerSnapshot.rows[1].id; }

    FakeClientImage image_;
    ClientModule saved_;
    HWND window_ = nullptr;
    char path_[MAX_PATH] = {};
    RecordingFontFactory factory_;
    RecordingDevice device_;
    InputFrames frames_;
};

TEST_F(PlayerMenu, ARightClickOnARowOpensItUnderTheRowNamingThePlayerAndHoldsThePanel)
{
    Draw(frames_.Next(0, 0, false));
    RightClick(RowX(), RowY(3));
    ASSERT_TRUE(panelState.menu.open);
    EXPECT_EQ(panelState.menu.playerId, 3);
    EXPECT_EQ(panelState.selectedId, 3) << "the row it belongs to is picked";
    EXPECT_TRUE(IsScoreboardPanelHeld());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{2});
    EXPECT_EQ(ControlsByte(), 1);
    EXPECT_FLOAT_EQ(panelState.menu.x, RowX());
    const PanelLayout layout = Layout();
    EXPECT_FLOAT_EQ(panelState.menu.y, layout.tableY + 5 * layout.rowHeight) << "on the bottom of the row";
    for (const char* item : {"Player_3", "ID 3", "Copy name", "Copy ID", "Add to friends", "Send click"})
        EXPECT_TRUE(Drew(item)) << item;
    const std::vector<std::string> texts = RowFontTexts();
    const auto header = std::find(texts.begin(), texts.end(), "ID 3");
    ASSERT_NE(header, texts.end());
    ASSERT_GE(texts.end() - header, 2);
    EXPECT_EQ(*(header - 1), "Player_3") << "the header, name then id, before the items";
    EXPECT_EQ(*(header + 1), "Copy name");

    Draw(frames_.Next(0, 0, false, false));
    Draw(Keys({VK_ESCAPE}));
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_FALSE(IsScoreboardPanelHeld());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_FALSE(Drew("Copy name"));

    // The header and the column labels are no rows.
    const PanelLayout l = Layout();
    RightClick(RowX(), l.tableY + l.rowHeight / 2);
    RightClick(l.x + 20, l.y + 20);
    EXPECT_FALSE(panelState.menu.open);
}

// The menu opens at the cursor's x under the row it was opened on (the row stays readable), and
// moves to stay on screen: left of the right edge, above the row when there is no room below. It
// is 161 high: the header (30), its rule (1), four items (30 each) and 5 of padding at each end.
TEST_F(PlayerMenu, ItOpensUnderItsRowAndStaysOnScreen)
{
    struct Case {
        float anchorX, rowTop, x, y;
    } cases[] = {
        {100, 85, 100, 115},
        {1900, 85, 1920 - 2 - 210, 115},
        {100, 985, 100, 985 - 161},
        {1919, 1049, 1920 - 2 - 210, 1049 - 161},
    };
    PanelMenu menu;
    for (const Case& c : cases) {
        menu.anchorX = c.anchorX;
        menu.rowTop = c.rowTop;
        menu.rowBottom = c.rowTop + 30;
        const MenuLayout m = LayOutPlayerMenu(menu, 1.0f, 1920, 1080);
        EXPECT_FLOAT_EQ(m.x, c.x) << c.anchorX << "," << c.rowTop;
        EXPECT_FLOAT_EQ(m.y, c.y) << c.anchorX << "," << c.rowTop;
        EXPECT_FLOAT_EQ(m.w, 210);
        EXPECT_FLOAT_EQ(m.h, 161);
        EXPECT_FLOAT_EQ(m.itemsTop, c.y + 5 + 30 + 1) << "the items under the header and its rule";
    }
    const MenuLayout small = LayOutPlayerMenu(menu, 0.5f, 1920, 1080);
    EXPECT_FLOAT_EQ(small.w, 105) << "it scales with the panel";
}

// 210·s wide, unless an item needs more (a longer language): the fake font's 10-pixel letters make
// a friend's "Remove from friends" 190 wide, which with 3 to spare and its insets of 30 needs 223.
TEST_F(PlayerMenu, ItWidensForAnItemTooLongForIt)
{
    Draw(FrameInput{});  // the panel's fonts
    ASSERT_NE(scoreboardFonts.row, nullptr);
    PanelMenu menu;
    std::snprintf(menu.name, sizeof menu.name, "%s", "Player_3");
    EXPECT_FLOAT_EQ(LayOutPlayerMenu(menu, 1.0f, 1920, 1080).w, 210) << "\"Add to friends\" fits";
    ASSERT_TRUE(AddFriend(friendList, "Player_3"));
    EXPECT_FLOAT_EQ(LayOutPlayerMenu(menu, 1.0f, 1920, 1080).w, 223);
    EXPECT_FLOAT_EQ(LayOutPlayerMenu(menu, 2.0f, 1920, 1080).w, 420) << "at twice the scale 210·s is enough";
}

TEST_F(PlayerMenu, CopyPutsTheNameOrTheIdOnTheClipboard)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> keys;  // empty: a click on the item
        MenuItem item;
        std::string clipboard;
    } cases[] = {
        {"click Copy name", {}, MenuItem::copyName, "Player_5"},
        {"click Copy ID", {}, MenuItem::copyId, "5"},
        {"Down Down Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, MenuItem::copyId, "5"},
        {"Up wraps to the last, Down to the first", {VK_UP, VK_DOWN, VK_RETURN}, MenuItem::copyName,
         "Player_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowToast(L"", 0);
        RightClick(RowX(), RowY(5));
        ASSERT_TRUE(panelState.menu.open);
        if (c.keys.empty()) {
            ClickItem(c.item);
        } else {
            FrameInput input = {};
            for (uint8_t key : c.keys)
                input.keys[input.keyCount++] = KeyEvent{key, true};
            input.mouseX = RowX(), input.mouseY = RowY(5);  // a mouse that stays where it was
            Draw(input);
        }
        EXPECT_FALSE(panelState.menu.open);
        EXPECT_EQ(ReadClipboardText<char>(CF_TEXT), c.clipboard);
        EXPECT_EQ(Utf8(LastToastText()), "Copied");
        EXPECT_EQ(ControlsByte(), 0);
    }
}

TEST_F(PlayerMenu, AddToFriendsPinsTheRowAndSavesRemoveUndoesIt)
{
    RightClick(RowX(), RowY(6));
    ClickItem(MenuItem::friendship);
    EXPECT_TRUE(IsFriend(friendList, "Player_6"));
    EXPECT_EQ(SecondRowId(), 6) << "right after the local player";
    EXPECT_TRUE(playerSnapshot.rows[1].isFriend);
    EXPECT_EQ(Utf8(LastToastText()), "Saved");
    EXPECT_NE(ReadTextFile(path_).find("names=Player_6"), std::string::npos) << ReadTextFile(path_);

    RightClick(RowX(), RowY(1));  // the friend's row, second now
    EXPECT_EQ(panelState.menu.playerId, 6);
    EXPECT_EQ(Utf8(MenuItemText(panelState.menu, MenuItem::friendship)), "Remove from friends");
    EXPECT_TRUE(DrewStarting("Remove from")) << "fitted to the item: the fake font's letters are 10 wide";
    ClickItem(MenuItem::friendship);
    EXPECT_FALSE(IsFriend(friendList, "Player_6"));
    EXPECT_EQ(SecondRowId(), 1);
    EXPECT_EQ(ReadTextFile(path_).find("Player_6"), std::string::npos) << ReadTextFile(path_);
}

TEST_F(PlayerMenu, AFullFriendListSaysSo)
{
    for (int32_t i = 0; i < maxFriends; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Friend_%d", i);
        ASSERT_TRUE(AddFriend(friendList, name));
    }
    RightClick(RowX(), RowY(2));
    ClickItem(MenuItem::friendship);
    EXPECT_FALSE(IsFriend(friendList, "Player_2"));
    EXPECT_EQ(Utf8(LastToastText()), "Friends list full");
}

TEST_F(PlayerMenu, SendClickClosesTheMenuAndTheFindMode)
{
    SetFindQuery(panelState, "player");
    StartFindMode(panelState);
    TakeCursorModes();
    RightClick(RowX(), RowY(2));
    EXPECT_TRUE(TakeCursorModes().empty()) << "find mode holds the panel already";
    EXPECT_EQ(RunMenuItem(panelState, MenuItem::sendClick, 100000), MenuOutcome::sentClick);
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_FALSE(IsScoreboardPanelHeld());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
    EXPECT_EQ(ControlsByte(), 0);
}

// While the menu is open a left press outside it only closes it: the row under it is not picked,
// the label under it sorts nothing. A right press on another row opens the menu there. (The menu
// hangs under row 2 from the cursor's x: the presses on other rows land left of it.)
TEST_F(PlayerMenu, APressOutsideClosesItAndDoesNothingElse)
{
    const PanelLayout l = Layout();
    const float leftOfMenu = l.idX + 5;
    RightClick(RowX(), RowY(2));
    LeftClick(leftOfMenu, RowY(7));
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_EQ(panelState.selectedId, 2);
    RightClick(RowX(), RowY(2));
    LeftClick(l.pingX + l.pingWidth - 10, l.tableY + l.rowHeight / 2);
    EXPECT_EQ(settings.sort, Id);

    RightClick(RowX(), RowY(2));
    RightClick(leftOfMenu, RowY(7));
    EXPECT_TRUE(panelState.menu.open);
    EXPECT_EQ(panelState.menu.playerId, 7);
    EXPECT_EQ(ControlsByte(), 1);
}

// The snapshot rebuilt without the menu's player, or with another player in the slot: the menu
// closes and gives the panel back; an item run then does nothing.
TEST_F(PlayerMenu, APlayerWhoLeavesClosesIt)
{
    for (bool slotTaken : {false, true}) {
        SCOPED_TRACE(slotTaken ? "another player in the slot" : "the player left");
        RightClick(RowX(), RowY(4));
        ASSERT_TRUE(panelState.menu.open);
        if (slotTaken) {
            std::snprintf(playerSnapshot.rows[4].name, sizeof playerSnapshot.rows[4].name, "Newcomer");
            WidenPlayerName(playerSnapshot.rows[4]);
        } else {
            playerSnapshot.rows[4] = playerSnapshot.rows[8];
            playerSnapshot.rowCount = 8;
        }
        TakeRebuiltSnapshot();
        EXPECT_FALSE(panelState.menu.open);
        EXPECT_FALSE(IsScoreboardPanelHeld());
        EXPECT_EQ(ControlsByte(), 0);
        FillNumberedSnapshot(8);
    }
    panelState.menu.open = true;  // as if the rebuild had not come yet
    panelState.menu.playerId = 4;
    std::snprintf(panelState.menu.name, sizeof panelState.menu.name, "Someone_Gone");
    ShowToast(L"", 0);
    EXPECT_EQ(RunMenuItem(panelState, MenuItem::copyId, 100000), MenuOutcome::tookPress);
    EXPECT_EQ(Utf8(LastToastText()), "") << "nothing copied";
    EXPECT_FALSE(panelState.menu.open);
}

// A rebuilt snapshot with nobody in it: the client left the server. The menu closes, find mode
// ends with its query gone, and the cursor and the controls are given back.
TEST_F(PlayerMenu, LeavingTheServerLetsGoOfTheMenuAndFindMode)
{
    StartFindMode(panelState);
    SetFindQuery(panelState, "player");
    RightClick(RowX(), RowY(1));
    ASSERT_TRUE(panelState.menu.open);
    TakeCursorModes();
    playerSnapshot.rowCount = 0;
    TakeRebuiltSnapshot();
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_EQ(panelState.find.length, 0);
    EXPECT_FALSE(IsScoreboardPanelHeld());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
    EXPECT_EQ(ControlsByte(), 0);
}

// A press on the line between two rows lies in both their boxes; the lower row takes it.
TEST_F(PlayerMenu, APressBetweenTwoRowsPicksTheLowerOne)
{
    const PanelLayout l = Layout();
    const float upperTop = RoundToSingle(l.tableY + l.rowHeight + 1 * l.rowHeight);
    const float lowerTop = RoundToSingle(l.tableY + l.rowHeight + 2 * l.rowHeight);
    const FrameInput press = PointerAt(RowX(), lowerTop, true, true);
    ASSERT_TRUE(ComputeRowBehavior(press, l.tableX, l.innerWidth, upperTop, l.rowHeight).pressed);
    ASSERT_TRUE(ComputeRowBehavior(press, l.tableX, l.innerWidth, lowerTop, l.rowHeight).pressed);
    LeftClick(RowX(), lowerTop);
    EXPECT_EQ(panelState.selectedId, playerSnapshot.rows[2].id);
}

TEST_F(PlayerMenu, HidingThePanelClosesIt)
{
    RightClick(RowX(), RowY(3));
    ForgetPanelOpening();
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_EQ(ControlsByte(), 0);
    RightClick(RowX(), RowY(3));
    LeaveHeldPanel();  // the settings window opening
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_EQ(ControlsByte(), 0);
}

// ---------------------------------------------------------------------------------------------
// The "Left" tab: three players who left (the newest a minute ago, the oldest never shown in the
// list), the same eight online.

class LeftTab : public PlayerMenu {
protected:
    static constexpr uint32_t now = 100000;  // the tick Draw() draws at
    void SetUp() override
    {
        PlayerMenu::SetUp();
        ForgetLeftPlayers();
        NoteLeft(6, "Gone_Oldest", 0, false, now - 12 * 60000);
        NoteLeft(3, "Gone_Middle", 40, true, now - 5 * 60000);
        NoteLeft(4, "Gone_Newest", 75, true, now - 60000);
    }
    void TearDown() override
    {
        ForgetLeftPlayers();
        PlayerMenu::TearDown();
    }
    static void NoteLeft(int32_t id, const char* name, int32_t score, bool lastSeen, uint32_t tick)
    {
        PlayerRow row{};
        row.id = id;
        SetPlayerRowName(row, name);
        row.score = score;
        NoteLeftPlayer(row, IsFriend(friendList, row.name), lastSeen, tick);
    }
    // The tab's box as this frame lays it out.
    HeaderBox TabBox(PanelTab tab) const
    {
        PanelLayout l = Layout();
        PanelHeader header = LayOutPanelHeader(l, panelState);
        return LayOutPanelTabs(l, header).boxes[static_cast<int>(tab)];
    }
    void PressTab(PanelTab tab)
    {
        const HeaderBox box = TabBox(tab);
        LeftClick(box.x + box.w / 2, box.y + box.h / 2);
    }
    // The texts drawn in the caption font (pill, tabs, labels), and the rows' texts, in order.
    std::vector<std::string> CaptionTexts() const
    {
        std::vector<std::string> texts;
        for (const TextCall& call : DrawnTexts(scoreboardFonts.caption))
            texts.push_back(call.text);
        return texts;
    }
};

TEST_F(LeftTab, ItListsThePlayersWhoLeftNewestFirstWithWhenTheyLeft)
{
    Draw(frames_.Next(0, 0, false));
    EXPECT_EQ(CaptionTexts(), (std::vector<std::string>{"9 online", "Find player", "Online", "Left (3)", "ID", "NAME",
                                                        "SCORE", "PING"}));
    PressTab(PanelTab::left);
    EXPECT_EQ(panelState.tab, PanelTab::left);
    EXPECT_EQ(CaptionTexts(), (std::vector<std::string>{"3 left", "Find player", "Online", "Left (3)", "ID", "NAME",
                                                        "SCORE", "LEFT"}));
    EXPECT_EQ(RowFontTexts(), (std::vector<std::string>{"4", "Gone_Newest", "75", "1 min ago", "3", "Gone_Middle",
                                                        "40", "5 min ago", "6", "Gone_Oldest", "-", "12 min ago"}));
    PressTab(PanelTab::online);
    EXPECT_EQ(panelState.tab, PanelTab::online);
    EXPECT_EQ(RowFontTexts().size(), 9u * 4 - 1) << "the players online again (the local name in bold)";
}

// The tab is not saved: every opening of the list starts on "Online"; the file is not written.
TEST_F(LeftTab, TheListOpensOnOnlineAndTheTabIsNotSaved)
{
    Draw(frames_.Next(0, 0, false));
    PressTab(PanelTab::left);
    ASSERT_EQ(panelState.tab, PanelTab::left);
    EXPECT_EQ(ReadTextFile(path_), "");
    ForgetPanelOpening();  // the list hidden
    EXPECT_EQ(panelState.tab, PanelTab::online);
    Draw(frames_.Next(0, 0, false));
    EXPECT_EQ(CaptionTexts().back(), "PING");
}

TEST_F(LeftTab, TheFindFieldFiltersIt)
{
    Draw(frames_.Next(0, 0, false));
    PressTab(PanelTab::left);
    SetFindQuery(panelState, "MIDDLE");
    Draw(frames_.Next(0, 0, false));
    EXPECT_EQ(CaptionTexts()[0], "1 of 3");
    EXPECT_EQ(RowFontTexts(), (std::vector<std::string>{"3", "Gone_Middle", "40", "5 min ago"}));
    // Another player leaves: the query's rows of the list again.
    NoteLeft(7, "Middle_Man", 1, true, now);
    TakeChangedLeftPlayers();
    Draw(frames_.Next(0, 0, false));
    EXPECT_EQ(CaptionTexts()[0], "2 of 4");
    SetFindQuery(panelState, "zzz");
    Draw(frames_.Next(0, 0, false));
    EXPECT_EQ(RowFontTexts(), std::vector<std::string>{"No player matches \"zzz\""});
    PressTab(PanelTab::online);
    EXPECT_EQ(CaptionTexts()[0], "0 of 9") << "the query stays and filters the other tab";
}

// A player who left can be copied and befriended, not picked nor sent a click: no left press, no
// double click, no Enter or arrow of find mode picks or sends anything for them.
TEST_F(LeftTab, TheMenuOnAPlayerWhoLeftHasNoSendClick)
{
    Draw(frames_.Next(0, 0, false));
    PressTab(PanelTab::left);
    RightClick(RowX(), RowY(1));
    ASSERT_TRUE(panelState.menu.open);
    EXPECT_TRUE(panelState.menu.ofLeftPlayer);
    EXPECT_EQ(panelState.menu.playerId, 3);
    EXPECT_EQ(Menu().itemCount, 3);
    Draw(frames_.Next(RowX(), RowY(1), false));
    const std::vector<std::string> texts = RowFontTexts();
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"Copy name", "Copy ID", "Add to friends"}));
    EXPECT_EQ(RunMenuItem(panelState, MenuItem::sendClick, now), MenuOutcome::tookPress) << "not offered";

    RightClick(RowX(), RowY(1));
    ClickItem(MenuItem::copyId);
    EXPECT_EQ(ReadClipboardText<char>(CF_TEXT), "3");
    RightClick(RowX(), RowY(1));
    ClickItem(MenuItem::friendship);
    EXPECT_TRUE(IsFriend(friendList, "Gone_Middle"));
    EXPECT_TRUE(leftPlayers.rows[1].isFriend) << "the star at once";

    LeftClick(RowX(), RowY(0));
    LeftClick(RowX(), RowY(0));
    EXPECT_EQ(panelState.selectedId, noPlayerId);
    StartFindMode(panelState);
    Draw(Keys({VK_DOWN, VK_DOWN}));
    Draw(Keys({VK_RETURN}));
    EXPECT_EQ(panelState.selectedId, noPlayerId);
    EXPECT_FALSE(IsFindModeOn()) << "Enter ends find mode, nothing sent";
    EXPECT_EQ(ControlsByte(), 0);
}

// The "Left" tab's labels sort nothing; the menu of a player who came back closes.
TEST_F(LeftTab, ItsLabelsSortNothingAndTheMenuOfAPlayerBackCloses)
{
    Draw(frames_.Next(0, 0, false));
    PressTab(PanelTab::left);
    const PanelLayout l = Layout();
    LeftClick(l.scoreX + l.scoreWidth - 10, l.tableY + l.rowHeight / 2);
    EXPECT_EQ(settings.sort, Id);
    RightClick(RowX(), RowY(0));
    ASSERT_TRUE(panelState.menu.open);
    char name[32] = "Gone_Newest";
    ASSERT_TRUE(DropLeftPlayer(name));
    TakeChangedLeftPlayers();
    EXPECT_FALSE(panelState.menu.open);
    EXPECT_EQ(ControlsByte(), 0);
}

}  // namespace

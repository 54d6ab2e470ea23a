// Find mode of the panel: what starting and ending it hands to the client and the game (cursor,
// controls), what the typed characters and keys of a frame do to the query and the pick, and when
// the query goes away.
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_find.h"

#include "client/client_module.h"
#include "core/ansi_chars.h"
#include "fakes/fake_client_image.h"
#include "fakes/fake_game_memory.h"
#include "game/game_addresses.h"
#include "plugin/device_objects.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "support/input_frames.h"
#include "support/panel_world.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Builds a frame that carries characters alone: the rest of the input stays zeroed, so no key or
// mouse event can take part in the result. The text has to fit the typed array of FrameInput; 30
// characters is the longest used here.
FrameInput Typed(const std::string& text)
{
    FrameInput input = {};
    for (char c : text)
        input.typed[input.typedCount++] = c;
    return input;
}

std::vector<int32_t> ListedIds()
{
    std::vector<int32_t> ids;
    for (int32_t k = 0; k < ListedCount(playerSnapshot, panelState.listed); ++k)
        ids.push_back(ListedRow(playerSnapshot, panelState.listed, k).id);
    return ids;
}

// Every test starts with find mode off, an empty query and 41 rows: the local player with id 0,
// then Player_1 to Player_40. The panel state, the snapshot and the loaded client are globals, so
// what one test leaves behind would reach the next.
class FindMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The controls' memory has to be usable before ControlsByte() is written on the lines
        // below and before find mode freezes anything.
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsFrozenByte, 1));
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize));
        ControlsByte() = 0;
        ASSERT_TRUE(image_.valid());
        image_.RouteClientFunctions(1);
        image_.PlaceObject(GetAddressBook(1)->gameObjectSlot);
        saved_ = loadedClient;
        loadedClient = image_.AsClient(1);  // no scoreboard object: closing the list does nothing
        panelState = ScoreboardPanelState{};
        FillNumberedSnapshot(40);
        // Cleared last, so that the calls a test looks at are its own and not those of the setup.
        clientCalls.clear();
    }
    void TearDown() override
    {
        panelState = ScoreboardPanelState{};
        loadedClient = saved_;
        ControlsByte() = 0;
    }

    FakeClientImage image_;
    ClientModule saved_;
};

TEST_F(FindMode, StartingShowsTheCursorAndFreezesTheControlsEndingGivesThemBack)
{
    StartFindMode(panelState);
    EXPECT_TRUE(IsFindModeOn());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{2});
    EXPECT_EQ(ControlsByte(), 1);
    StartFindMode(panelState);
    EXPECT_TRUE(TakeCursorModes().empty()) << "a second click on the field starts nothing again";

    SetFindQuery(panelState, "player_1");
    EndFindMode(panelState, true);
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_STREQ(panelState.find.query, "player_1") << "kept";
    EXPECT_EQ(ListedCount(playerSnapshot, panelState.listed), 11);

    EndFindMode(panelState, true);
    EXPECT_TRUE(TakeCursorModes().empty()) << "nothing to give back twice";
    EndFindMode(panelState, false);
    EXPECT_EQ(panelState.find.length, 0);
    EXPECT_EQ(ListedCount(playerSnapshot, panelState.listed), 41);
}

// The cases share one query and build on each other, so their order matters: "Pl" becomes "Pla",
// two Backspaces leave "P", and three more empty it with one to spare.
TEST_F(FindMode, TypedCharactersEditTheQueryUpToTwentyFourOfThem)
{
    StartFindMode(panelState);
    struct Case {
        std::string typed, query;
    };
    // Three characters are in the query when the 30 x's arrive, so 21 of them fit (3 + 21 = 24)
    // and the other 9 are dropped. The last case then shows that a Backspace makes room again at
    // the limit.
    const std::string full = "\xC5sa" + std::string(21, 'x');
    const Case cases[] = {
        {"Pl", "Pl"},
        {"a\t\r\x1B\x7F", "Pla"},           // control characters and DEL are not text
        {"\b\b", "P"},
        {"\b\b\b", ""},                       // Backspace on an empty query
        {"\xC5sa", "\xC5sa"},                 // a capital of the code page's upper half
        {std::string(30, 'x'), full},  // cut at 24
        {"\by", full.substr(0, 23) + "y"},
    };
    for (const Case& c : cases) {
        ApplyFindKeys(panelState, Typed(c.typed), 10);
        EXPECT_EQ(panelState.find.query, c.query);
        // The length is stored beside the text, and the two have to agree after each edit.
        EXPECT_EQ(panelState.find.length, static_cast<int32_t>(c.query.size()));
    }
    EXPECT_EQ(panelState.find.length, maxQueryLength);
}

// A double-byte character is typed as its lead byte and its trail, two WM_CHAR in a row: it goes
// into the query whole, Backspace takes it whole, and the limit of 24 characters in at most 48
// bytes never keeps half of one.
TEST_F(FindMode, DoubleByteCharactersAreTypedTakenAndLimitedWhole)
{
    struct Case {
        uint32_t codePage;
        std::vector<std::string> frames;  // the typed bytes of each frame
        std::string query;
    };
    const std::string a = "\x82\xA0", hyo = "\x95\x5C", ni = "\xC4\xE3", kao = "\x81\x40";
    std::string sixteen932, sixteen936;
    for (int i = 0; i < 16; ++i) {
        sixteen932 += a;
        sixteen936 += ni;
    }
    const Case cases[] = {
        {932, {"A" + a + hyo + "\xB1"}, "A" + a + hyo + "\xB1"},  // ｱ (B1) is a single byte
        {932, {"A" + a + hyo, "\b"}, "A" + a},
        {932, {"A" + a + hyo, "\b\b\b"}, ""},
        {932, {"B\x82"}, "B"},                       // its trail did not come: the lead byte is dropped
        {932, {"B\x82\b"}, ""},                     // nor is a control character a trail
        {932, {sixteen932, sixteen932}, sixteen932 + sixteen932.substr(0, 16)},  // 24 of them, 48 bytes
        {932, {sixteen932, sixteen932, "\bA"}, sixteen932 + sixteen932.substr(0, 14) + "A"},
        {932, {"A", sixteen932, sixteen932}, "A" + sixteen932 + sixteen932.substr(0, 14)},  // 47 bytes
        {936, {ni + kao + "x"}, ni + kao + "x"},
        {936, {ni + kao, "\b"}, ni},
        {936, {sixteen936, sixteen936, "y"}, sixteen936 + sixteen936.substr(0, 16)},
        {1251, {"\xDF\xF0\xEE", "\b"}, "\xDF\xF0"},
        {1252, {"Jos\xE9\x82", "\b"}, "Jos\xE9"},       // 0x82 is a letter of its own here
    };
    for (const Case& c : cases) {
        FillAnsiLeadBytes(c.codePage);
        SetFindQuery(panelState, "");
        for (const std::string& frame : c.frames)
            ApplyFindKeys(panelState, Typed(frame), 10);
        EXPECT_EQ(std::string(panelState.find.query), c.query) << c.codePage << " " << c.frames.size();
        EXPECT_EQ(panelState.find.length, static_cast<int32_t>(c.query.size())) << c.codePage;
    }
    std::string thirty;
    for (int i = 0; i < 30; ++i)
        thirty += ni;
    FillAnsiLeadBytes(936);
    SetFindQuery(panelState, thirty.c_str());
    EXPECT_EQ(std::string(panelState.find.query), thirty.substr(0, 48)) << "a query set whole is cut the same way";
    FillAnsiLeadBytes(CP_ACP);
}

TEST_F(FindMode, QueryListsItsRowsAndStartsAtTheTop)
{
    // Row 20 lies far past the end of the 11 rows the query will list, so keeping this scroll
    // position would show an empty table.
    panelState.scrollTop = 20;
    StartFindMode(panelState);
    ApplyFindKeys(panelState, Typed("PLAYER_3"), 10);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{3, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    EXPECT_EQ(panelState.scrollTop, 0);
    // Eight Backspaces remove the eight characters of "PLAYER_3" before "Local" is added, all in
    // one frame: characters take effect in the order they were typed.
    ApplyFindKeys(panelState, Typed("\b\b\b\b\b\b\b\bLocal"), 10);
    EXPECT_EQ(ListedIds(), std::vector<int32_t>{0}) << "the local row, because it matches";
    ApplyFindKeys(panelState, Typed("x"), 10);
    EXPECT_TRUE(ListedIds().empty());
    // The active flag tells a query that matches nothing from no query at all, where all rows are
    // listed.
    EXPECT_TRUE(panelState.listed.active);
}

// "player_1" lists ids 1 and 10..19 (11 rows); four rows are visible at once.
TEST_F(FindMode, ArrowsAndPagesMoveThePickThroughTheListedRowsAndScrollItIntoView)
{
    StartFindMode(panelState);
    SetFindQuery(panelState, "player_1");
    struct Case {
        uint8_t key;
        int32_t picked, scrollTop;
    };
    // The state carries over from case to case. Counting listed rows from 0, id 1 is row 0 and id
    // 10 is row 1. Page Down from row 1 goes four rows on to row 5 (id 14), and the scroll moves
    // just enough to show it as the last of four: 5 - 3 = 2. From row 8 a page would reach row 12,
    // so it stops at row 10 (id 19) with scroll 7.
    const Case cases[] = {
        {VK_DOWN, 1, 0},  {VK_DOWN, 10, 0},  {VK_NEXT, 14, 2}, {VK_UP, 13, 2},  {VK_PRIOR, 1, 0},
        {VK_UP, 1, 0},    {VK_NEXT, 13, 1},  {VK_NEXT, 17, 5}, {VK_NEXT, 19, 7}, {VK_DOWN, 19, 7},
        {VK_PRIOR, 15, 6}, {'A', 15, 6},     {VK_LEFT, 15, 6},
    };
    for (const Case& c : cases) {
        ApplyFindKeys(panelState, Keys({c.key}), 4);
        EXPECT_EQ(panelState.selectedId, c.picked) << "key " << int(c.key);
        EXPECT_EQ(panelState.scrollTop, c.scrollTop) << "key " << int(c.key);
    }
    // A pick no longer listed starts again from the top.
    SetFindQuery(panelState, "player_2");
    ApplyFindKeys(panelState, Keys({VK_DOWN}), 4);
    EXPECT_EQ(panelState.selectedId, 2);
}

// Some builds cannot read the local player's id (-1): its row is listed but cannot be picked.
TEST_F(FindMode, ARowWithoutAnIdIsPassedOver)
{
    playerSnapshot.rows[0].id = -1;
    StartFindMode(panelState);
    // The local row is therefore first in the list, and Down has to step past it to reach id 1.
    SetFindQuery(panelState, "l");  // every name has an 'l'
    ApplyFindKeys(panelState, Keys({VK_DOWN}), 4);
    EXPECT_EQ(panelState.selectedId, 1);
    // Above id 1 there is only the row without an id, so Up finds nothing to pick and the pick
    // stays where it is.
    ApplyFindKeys(panelState, Keys({VK_UP, VK_UP}), 4);
    EXPECT_EQ(panelState.selectedId, 1);
}

// Enter keeps the query whether or not a row is picked, while Escape clears it; both give the
// cursor and controls back.
TEST_F(FindMode, EnterAndEscapeEndFindMode)
{
    struct Case {
        const char* name;
        std::initializer_list<uint8_t> keys;
        const char* queryAfter;
    };
    const Case cases[] = {
        {"Enter with a pick (its request sent)", {VK_DOWN, VK_RETURN}, "player_1"},
        {"Enter without a pick", {VK_RETURN}, "player_1"},
        {"Escape", {VK_DOWN, VK_ESCAPE}, ""},
        {"keys after the end are not find mode's", {VK_ESCAPE, VK_DOWN}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panelState = ScoreboardPanelState{};
        StartFindMode(panelState);
        SetFindQuery(panelState, "player_1");
        // Drops the cursor mode that starting recorded, so the check below sees only what ending
        // sent.
        TakeCursorModes();
        ApplyFindKeys(panelState, Keys(c.keys), 4);
        EXPECT_FALSE(IsFindModeOn());
        EXPECT_STREQ(panelState.find.query, c.queryAfter);
        EXPECT_EQ(ControlsByte(), 0);
        EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
    }
    // Looks at the state the last case left, so that case has to stay last in the table.
    EXPECT_EQ(panelState.selectedId, noPlayerId) << "Escape first: Down came after the end";
}

// Walks one query through the events that may end it. A device reset changes nothing,
// LeaveHeldPanel ends find mode but keeps the text, and ForgetPanelOpening or an empty snapshot
// clears the text as well.
TEST_F(FindMode, TheQueryGoesWithThePanelAndTheServerButNotWithAReset)
{
    StartFindMode(panelState);
    SetFindQuery(panelState, "player_1");

    ReleaseOverlayDeviceObjects();  // a device reset
    EXPECT_TRUE(IsFindModeOn());
    EXPECT_STREQ(panelState.find.query, "player_1");

    FillNumberedSnapshot(12);  // the snapshot rebuilt: the query's rows again
    // The listed rows belong to the old snapshot until this call applies the query again; with 12
    // players, "player_1" matches 1, 10, 11 and 12.
    TakeRebuiltSnapshot();
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{1, 10, 11, 12}));

    LeaveHeldPanel();  // the settings window opening
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_STREQ(panelState.find.query, "player_1");

    ForgetPanelOpening();  // the panel hidden
    EXPECT_EQ(panelState.find.length, 0);
    EXPECT_FALSE(panelState.listed.active);

    // Find mode is started again because the steps above ended it, and the last part needs a hold
    // that the empty snapshot can release.
    StartFindMode(panelState);
    SetFindQuery(panelState, "player_1");
    TakeCursorModes();
    playerSnapshot.rowCount = 0;  // the client left the server
    TakeRebuiltSnapshot();
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_EQ(panelState.find.length, 0);
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0});
}

}  // namespace

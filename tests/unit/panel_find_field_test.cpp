// The panel's find field on the recording device (fonts measure 10 pixels a character): where it
// sits in the header at every scale, what it shows at rest and in find mode, the rows a query
// lists, and what presses on it, on its cross and outside the panel do.
#include "core/ansi_chars.h"
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "render/fonts.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_header.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "support/input_frames.h"
#include "ui/palette.h"
#include "recorded_draws.h"

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The local player (id 0) and 40 players "Player_<id>", ids 1..40.
void FillSnapshot()
{
    // The rows are global and keep what an earlier test left, so each is cleared before it is
    // filled. Clearing leaves the id at 0, the local player's.
    playerSnapshot.rows[0] = PlayerRow{};
    std::snprintf(playerSnapshot.rows[0].name, sizeof playerSnapshot.rows[0].name, "Local_Player");
    WidenPlayerName(playerSnapshot.rows[0]);
    playerSnapshot.rows[0].isLocal = true;
    for (int32_t i = 1; i <= 40; ++i) {
        playerSnapshot.rows[i] = PlayerRow{};
        // Id, index and the number in the name are the same, so a test can go from one to the
        // other: Player_30 is expected as selectedId 30.
        playerSnapshot.rows[i].id = i;
        std::snprintf(playerSnapshot.rows[i].name, sizeof playerSnapshot.rows[i].name, "Player_%d", i);
        // Runs after the narrow name is written, since the wide form is made from it.
        WidenPlayerName(playerSnapshot.rows[i]);
    }
    // The local player plus 40 others; this is the total in "41 online" and "11 of 41".
    playerSnapshot.rowCount = 41;
}

bool Inside(const RECT& r, const HeaderBox& box)
{
    // A text's rectangle is the box in whole pixels.
    return r.left >= box.x - 1 && r.right <= box.x + box.w + 1 && r.top >= box.y - 1 && r.bottom <= box.y + box.h + 1;
}

// No slack here, unlike the RECT overload: drawn geometry has fractional bounds, so nothing is
// lost to whole pixels.
bool Inside(const DrawBounds& b, const HeaderBox& box)
{
    return b.left >= box.x && b.right <= box.x + box.w && b.top >= box.y && b.bottom <= box.y + box.h;
}

// The panel works on globals (settings, panelState, playerSnapshot, scoreboardFonts), so both
// SetUp and TearDown put them back and no test depends on the one before it.
class FindField : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Find mode writes the controls byte in game memory and the tests read it back. A failed
        // ASSERT here also keeps the test body from running.
        ASSERT_TRUE(MakeControlsMemoryUsable());
        ReleaseScoreboardFonts();
        settings = ScoreboardSettings{};
        settings.showFps = false;
        panelState = ScoreboardPanelState{};
        FillSnapshot();
    }
    void TearDown() override
    {
        // Find mode reaches beyond panelState, into the controls byte, so it is ended while the
        // state it started from still exists and only then is the state cleared.
        EndFindMode(panelState, false);
        panelState = ScoreboardPanelState{};
        ReleaseScoreboardFonts();
        settings = ScoreboardSettings{};
    }

    // Draws one frame. Pointer and button come from the arguments; of extra, only the typed
    // characters and the keys are taken over.
    void Frame(float x, float y, bool down, const FrameInput& extra = FrameInput{})
    {
        FrameInput input = frames.Next(x, y, down);
        input.typedCount = extra.typedCount;
        std::memcpy(input.typed, extra.typed, sizeof input.typed);
        input.keyCount = extra.keyCount;
        std::memcpy(input.keys, extra.keys, sizeof input.keys);
        // Recordings are emptied before drawing, so what a test reads afterwards belongs to the
        // last frame alone. The fonts may not exist yet on the first frame, hence the null test.
        device.calls.clear();
        for (ID3DXFont* font : {scoreboardFonts.title, scoreboardFonts.caption, scoreboardFonts.row,
                                scoreboardFonts.rowBold})
            if (font != nullptr)
                static_cast<RecordingFont*>(font)->textCalls.clear();
        DrawScoreboardPanel(&device, input, 100000);
    }
    // A press and its release take two frames, so the recordings left behind are those of the
    // release frame.
    void Click(float x, float y)
    {
        Frame(x, y, true);
        Frame(x, y, false);
    }
    // The whole text arrives in a single frame with the button up. The tests read the new query's
    // rows from that same frame, so typing has to be handled before the panel is drawn.
    void Type(const std::string& text)
    {
        FrameInput input = {};
        for (char c : text)
            input.typed[input.typedCount++] = c;
        Frame(0, 0, false, input);
    }
    // Computes the layout afresh from the current viewport, scale, listed rows and find state. The
    // result is a snapshot: after a click or a query, call it again.
    PanelHeader Header() const
    {
        const PanelLayout l = ComputePanelLayout(static_cast<float>(device.viewport.Width),
                                                 static_cast<float>(device.viewport.Height), settings.scale,
                                                 ListedCount(playerSnapshot, panelState.listed), settings.maxRows);
        return LayOutPanelHeader(l, panelState);
    }
    static const TextCall* FindText(ID3DXFont* font, const std::string& text, bool prefix = false)
    {
        // One static copy serves all calls, so a returned pointer is valid until the next call
        // that finds something; a call that finds nothing leaves it alone.
        static TextCall found;
        for (const TextCall& call : DrawnTexts(font))
            if (call.text == text || (prefix && call.text.rfind(text, 0) == 0)) {
                found = call;
                return &found;
            }
        return nullptr;
    }
    std::vector<std::string> RowNames() const
    {
        // The names come font by font, plain rows first and bold ones after, not strictly from top
        // to bottom. The capital P matters: the "No player matches" line is in the row font too
        // and must not count as a row.
        std::vector<std::string> names;
        for (ID3DXFont* font : {scoreboardFonts.row, scoreboardFonts.rowBold})
            for (const TextCall& call : DrawnTexts(font))
                if (call.text.find("Player") != std::string::npos)
                    names.push_back(call.text);
        return names;
    }

    RecordingFontFactory factory;
    RecordingDevice device;
    InputFrames frames;
};

TEST_F(FindField, SitsBetweenTheTitleAndThePillAtEveryScale)
{
    // The field is 180·s wide, or as wide as the placeholder needs: the fake font's 10-pixel
    // letters take 110 for "Find player", which with 3 to spare and the field's insets of 32·s is
    // more than 180·s at 720 lines (135).
    struct Case {
        // s is the user's scale times height / 1080, so 1440 lines at scale 1 give 1.333 and a
        // field of 180 x 1.333 = 240.
        UINT width, height;
        float userScale, s, fieldWidth;
    } cases[] = {{1920, 1080, 1.0f, 1.0f, 180}, {1280, 720, 1.0f, 720 / 1080.0f, 135}, {1920, 1080, 1.4f, 1.4f, 252},
                 {2560, 1440, 1.0f, 1440 / 1080.0f, 240}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " scale " + std::to_string(c.userScale));
        device.viewport.Width = c.width;
        device.viewport.Height = c.height;
        settings.scale = c.userScale;
        // Fonts are dropped between cases so that none made for the previous scale is drawn with.
        ReleaseScoreboardFonts();
        Frame(0, 0, false);
        const PanelHeader h = Header();
        EXPECT_NEAR(h.field.w, c.fieldWidth, 0.01f);
        EXPECT_NEAR(h.field.x + h.field.w, h.pill.x - 8.0f * c.s, 0.01f);
        EXPECT_FLOAT_EQ(h.field.y, h.pill.y);
        EXPECT_FLOAT_EQ(h.field.h, h.pill.h);

        // Whole at every scale: the field made room for it.
        const TextCall* placeholder = FindText(scoreboardFonts.caption, "Find player");
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->color, palette::dimText) << "the column labels' colour";
        EXPECT_TRUE(Inside(placeholder->rect, h.field));
        const std::vector<TextCall> titles = DrawnTexts(scoreboardFonts.title);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_LE(titles[0].rect.right, h.field.x) << "the title keeps left of the field";
        // A hit here overwrites the copy placeholder points to, so placeholder is not to be read
        // below this line.
        ASSERT_NE(FindText(scoreboardFonts.caption, "41 online"), nullptr);

        // The box in the rows' colours at rest, the magnifier's strokes inside it.
        bool box = false;
        int strokes = 0;
        for (const RecordedDraw& draw : RecordedDraws(device)) {
            const DrawBounds b = BoundsOf(draw);
            // Both side edges must match the field's, which tells its fill from other boxes of the
            // same colour.
            if (draw.IsFan() && draw.Color() == palette::boxFill && std::abs(b.left - h.field.x) < 0.01f &&
                std::abs(b.right - h.field.x - h.field.w) < 0.01f)
                box = true;
            if (!draw.IsFan() && draw.Color() == palette::dimText && Inside(b, h.field))
                ++strokes;
        }
        EXPECT_TRUE(box);
        EXPECT_GE(strokes, 1) << "the magnifier";
    }
}

TEST_F(FindField, FindModeShowsTheQueryItsCrossTheCaretAndTheCount)
{
    const PanelHeader rest = Header();
    Click(rest.field.x + 40, rest.field.y + 5);
    ASSERT_TRUE(IsFindModeOn());
    EXPECT_EQ(ReadByte(game::controlsFrozenByte), 1);
    Type("player_1");
    const PanelHeader h = Header();
    // "player_1" matches Player_1 and Player_10 to Player_19, 1 + 10 = 11, whatever the case of
    // the letters.
    EXPECT_EQ(Utf8(h.pillText), "11 of 41");
    ASSERT_NE(FindText(scoreboardFonts.caption, "11 of 41"), nullptr);
    const TextCall* query = FindText(scoreboardFonts.caption, "player_1");
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(query->color, palette::brightText);
    EXPECT_LE(query->rect.right, h.fieldCross.x + 0.5f) << "the text stops at the cross";
    // Finding nothing is also what keeps query valid for the caret check below.
    EXPECT_EQ(FindText(scoreboardFonts.caption, "Find player"), nullptr);

    int crossStrokes = 0;
    bool caret = false, accentBorder = false;
    for (const RecordedDraw& draw : RecordedDraws(device)) {
        const DrawBounds b = BoundsOf(draw);
        if (!draw.IsFan() && Inside(b, h.fieldCross) && b.right - b.left > 3)
            ++crossStrokes;
        if (draw.Color() == palette::accent && Inside(b, h.field) && b.right - b.left <= 1.01f)
            caret = caret || b.left >= query->rect.left + 80 - 0.5f;  // after "player_1" (8 x 10 pixels)
        // The sum of top and bottom is twice the draw's middle, so this accepts a line centred
        // within half a pixel of the field's top edge. The width may fall up to 10 pixels short of
        // the field's.
        if (draw.Color() == palette::accent && std::abs(b.top + b.bottom - 2 * h.field.y) < 1 &&
            b.right - b.left > h.field.w - 10)
            accentBorder = true;  // the border's top edge
    }
    EXPECT_EQ(crossStrokes, 2);
    EXPECT_TRUE(caret);
    EXPECT_TRUE(accentBorder);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Player_1", "Player_10", "Player_11", "Player_12", "Player_13",
                                                     "Player_14", "Player_15", "Player_16", "Player_17", "Player_18",
                                                     "Player_19"}));
}

TEST_F(FindField, ALongQueryShowsItsEndAndNoMatchSaysSo)
{
    StartFindMode(panelState);
    Type("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // More letters are typed than a query holds; the surplus is dropped, leaving the 24 that the
    // no-match line repeats.
    EXPECT_EQ(panelState.find.length, maxQueryLength);
    const PanelHeader h = Header();
    EXPECT_EQ(Utf8(h.pillText), "0 of 41");
    bool tail = false;
    // An empty text would pass the only-W test as well, so it is ruled out first.
    for (const TextCall& call : DrawnTexts(scoreboardFonts.caption))
        if (!call.text.empty() && call.text.find_first_not_of('W') == std::string::npos) {
            tail = true;
            EXPECT_LT(call.text.size(), static_cast<size_t>(maxQueryLength)) << "only the end fits";
            // The end is worked out from the letters, 10 pixels each, because the rectangle is the
            // room given to the text and not its measured width.
            EXPECT_LE(call.rect.left + 10 * static_cast<LONG>(call.text.size()), h.fieldCross.x);
        }
    EXPECT_TRUE(tail);
    const TextCall* none = FindText(scoreboardFonts.row, "No player matches \"" + std::string(24, 'W') + "\"");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->color, palette::dimText);
    EXPECT_TRUE(RowNames().empty());
}

// In code page 932 a query of "亜" (88 9F, its trail a lead byte too) longer than the field shows
// its end as whole characters: widened from the code page each is one unit, and the 131 pixels left
// for it at 10 a unit hold 13 of them (a tail of the bytes would start on a trail).
TEST_F(FindField, TheEndOfALongDoubleByteQueryStartsOnACharacter)
{
    // The lead byte table is global. The destructor restores it however the test body ends, and
    // before TearDown runs.
    struct CodePage932 {
        CodePage932() { FillAnsiLeadBytes(932); }
        ~CodePage932() { FillAnsiLeadBytes(CP_ACP); }
    } codePage;
    StartFindMode(panelState);
    std::string query;
    for (int i = 0; i < 20; ++i)
        query += "\x88\x9F";
    SetFindQuery(panelState, query.c_str());
    Frame(0, 0, false);
    bool tail = false;
    // The query goes in as code page bytes, but the drawn text is compared with the character as
    // this source spells it.
    std::string thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen += "亜";
    for (const TextCall& call : DrawnTexts(scoreboardFonts.caption))
        if (call.text.find("亜") != std::string::npos) {
            tail = true;
            EXPECT_EQ(call.text, thirteen);
        }
    EXPECT_TRUE(tail);
}

TEST_F(FindField, PressesOnTheCrossInsideAndOutsideThePanel)
{
    PanelHeader h = Header();
    Click(h.field.x + 10, h.field.y + h.field.h / 2);
    Type("player_2");
    // Taken again because the pill's text has changed and the field is placed from the pill's left
    // edge.
    h = Header();
    Click(h.fieldCross.x + h.fieldCross.w / 2, h.fieldCross.y + h.fieldCross.h / 2);
    EXPECT_TRUE(IsFindModeOn()) << "the cross only clears";
    EXPECT_EQ(panelState.find.length, 0);
    EXPECT_EQ(Utf8(Header().pillText), "41 online");

    Type("player_2");
    // Read after typing, so the presses below are aimed at the panel as it stands with the
    // shortened list.
    const PanelRectangle r = panelState.rect;
    Click(r.left + r.width / 2, r.top + r.height - 2);  // inside the panel, below the rows
    EXPECT_TRUE(IsFindModeOn());
    Click(r.left + r.width + 2, r.top + 5);  // outside
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_EQ(std::string(panelState.find.query), "player_2") << "kept";
    EXPECT_EQ(ReadByte(game::controlsFrozenByte), 0) << "the controls given back";
    EXPECT_EQ(RowNames().front(), "Player_2") << "the list still the query's";

    // Find mode is already off, so this press outside must leave the kept query and its cross in
    // place for the next one.
    Click(r.left + r.width + 2, r.top + 5);
    Click(Header().fieldCross.x + 3, Header().fieldCross.y + 3);
    EXPECT_TRUE(IsFindModeOn()) << "a press on the cross of a kept query starts find mode too";
    EXPECT_EQ(panelState.find.length, 0);
}

TEST_F(FindField, ADoubleClickOnAListedRowEndsFindModeKeepingTheQuery)
{
    StartFindMode(panelState);
    Type("player_3");
    // The row count must be the filtered one, 11 for "player_3" (Player_3 and Player_30 to
    // Player_39), to get the layout the panel was drawn with.
    const PanelLayout l =
        ComputePanelLayout(1920, 1080, settings.scale, ListedCount(playerSnapshot, panelState.listed), settings.maxRows);
    // The first listed row starts one row height below tableY, so 2.5 is the middle of the second.
    const float x = l.tableX + 100, y = l.tableY + l.rowHeight * 2.5f;  // the second listed row: Player_30
    Click(x, y);
    // The selection holds the player's id, not the place in the list: 30, though the row is
    // second.
    EXPECT_EQ(panelState.selectedId, 30);
    Click(x, y);
    EXPECT_FALSE(IsFindModeOn());
    EXPECT_EQ(std::string(panelState.find.query), "player_3");
}

}  // namespace

// The column labels as sort buttons and the friends' stars, on the recording device (fonts
// measure 10 pixels a character): a press on a label sorts the list at once and in the file, a
// second press turns it round; the active label is in the accent colour with a chevron after it
// pointing its way; a friend's row has a star before the name.
#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "render/fonts.h"
#include "scoreboard/panel_columns.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "support/input_frames.h"
#include "support/panel_world.h"
#include "ui/palette.h"
#include "recorded_draws.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The local player (id 0) and players 1..6 with scores, pings and names in no common order.
struct Player {
    int32_t id;
    const char* name;
    int32_t score, ping;
};
// No two players share a score, a ping or a name, so each column gives exactly one order in each
// direction. The mixed case of the names matters too: sorting by byte value would put "Foxtrot"
// before "charlie", while the expected lists have it last.
const Player players[] = {{1, "delta", 30, 90}, {2, "Alpha", 10, 40}, {3, "charlie", 50, 20},
                          {4, "Bravo", 20, 70}, {5, "echo", 40, 60},  {6, "Foxtrot", 0, 10}};

// Writes straight into the global snapshot: the local player in row 0, the six others after it in
// table order, seven rows in all. Nothing is marked or sorted here, so SetUp does both afterwards.
void FillSnapshot()
{
    playerSnapshot.rows[0] = PlayerRow{};
    std::snprintf(playerSnapshot.rows[0].name, sizeof playerSnapshot.rows[0].name, "Local_Player");
    // Takes nothing but the row, so row.name has to be filled in before this call.
    WidenPlayerName(playerSnapshot.rows[0]);
    playerSnapshot.rows[0].isLocal = true;
    int32_t n = 1;
    for (const Player& player : players) {
        PlayerRow& row = playerSnapshot.rows[n++];
        row = PlayerRow{};
        row.id = player.id;
        std::snprintf(row.name, sizeof row.name, "%s", player.name);
        WidenPlayerName(row);
        row.score = player.score;
        row.ping = player.ping;
        row.color = row.nameColor = 0xFFFFFFFF;
    }
    playerSnapshot.rowCount = n;
}

// Runs the whole panel through DrawScoreboardPanel and judges it by three things: the global
// settings and snapshot, the draws and texts recorded in the latest frame, and the settings file
// at path.
class ColumnLabels : public ::testing::Test {
protected:
    // Also called by hand by the tests that loop over cases, to start each case from the default
    // order again: by id, ascending. The rows are marked before they are sorted, the same order
    // the friend test repeats.
    void SetUp() override
    {
        ASSERT_TRUE(MakeControlsMemoryUsable());
        StartPanelWorld("columns_test", path);
        FillSnapshot();
        MarkPlayerRows();
        SortPlayerSnapshot();
    }
    void TearDown() override { EndPanelWorld(path); }

    // Worked out afresh on each call from the live settings, viewport and row count, so that the
    // points pressed match what the panel draws at that moment.
    PanelLayout Layout() const
    {
        return ComputePanelLayout(static_cast<float>(device.viewport.Width), static_cast<float>(device.viewport.Height),
                                  settings.scale, playerSnapshot.rowCount, settings.maxRows);
    }
    // Finds a label by its column rather than by its place in the array. The fallback to the first
    // label only gives the function a return value on every path.
    ColumnLabel Label(SortOrder column) const
    {
        ColumnLabel labels[columnCount];
        LayOutColumnLabels(Layout(), labels);
        for (const ColumnLabel& label : labels)
            if (label.column == column)
                return label;
        return labels[0];
    }
    // Draws one frame with the pointer at x, y and the button up or down. The records of the
    // device and the fonts are emptied first, so whatever a test reads afterwards belongs to this
    // frame alone. The tick passed is the same in all frames: no time goes by between them.
    void Frame(float x, float y, bool down)
    {
        const FrameInput input = frames.Next(x, y, down);
        device.calls.clear();
        // The pointers are checked because a frame may be asked for while a font does not exist.
        for (ID3DXFont* font : {scoreboardFonts.caption, scoreboardFonts.row, scoreboardFonts.rowBold})
            if (font != nullptr)
                static_cast<RecordingFont*>(font)->textCalls.clear();
        DrawScoreboardPanel(&device, input, 100000);
    }
    // A full click takes two frames at the middle of the label. The second one lets the button go,
    // so that another press on the same label starts with the button up. It is also the frame
    // whose draws remain recorded, which is why RowNames after this shows the list as drawn
    // following the press.
    void PressLabel(SortOrder column)
    {
        const LabelBox box = ColumnLabelBox(Layout(), Label(column));
        Frame(box.x + box.w / 2, box.y + box.h / 2, true);
        Frame(box.x + box.w / 2, box.y + box.h / 2, false);
    }
    // The names of the drawn rows, top down (the local player's in the bold font comes first).
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        // Texts are recorded per font, so the order between fonts is set here: bold first, for the
        // local player, then the others in the order they were drawn.
        for (ID3DXFont* font : {scoreboardFonts.rowBold, scoreboardFonts.row})
            for (const TextCall& call : DrawnTexts(font))
                if (std::isalpha(static_cast<unsigned char>(call.text[0])))
                    names.push_back(call.text);
        return names;
    }

    char path[MAX_PATH] = {};
    RecordingFontFactory factory;
    RecordingDevice device;
    // Lives as long as the fixture: a SetUp called inside a loop does not reset it, so each case
    // should leave the button up, as PressLabel does.
    InputFrames frames;
};

// Each column has a direction of its own for the first press: descending for Score, ascending for
// the others. The file gets sortDescending only when the direction differs from that, so Score
// pressed twice saves 0 and Ping pressed twice saves 1. Ping, Ping, Id ends ascending: a newly
// chosen column does not inherit the previous direction. A single Id press ends descending,
// because Id is already active at the start.
TEST_F(ColumnLabels, APressSortsByItsColumnAtOnceAndASecondTurnsItRound)
{
    struct Case {
        std::vector<SortOrder> presses;
        SortOrder sort;
        bool descending;
        std::vector<std::string> rows;  // after the local player
        const char* sortKey;            // in the file
        const char* descendingKey;      // "" when the key must be absent
    } cases[] = {
        {{Ping}, Ping, false, {"Foxtrot", "charlie", "Alpha", "echo", "Bravo", "delta"}, "sort=ping", ""},
        {{Ping, Ping}, Ping, true, {"delta", "Bravo", "echo", "Alpha", "charlie", "Foxtrot"}, "sort=ping",
         "sortDescending=1"},
        {{Score}, Score, true, {"charlie", "echo", "delta", "Bravo", "Alpha", "Foxtrot"}, "sort=score", ""},
        {{Score, Score}, Score, false, {"Foxtrot", "Alpha", "Bravo", "delta", "echo", "charlie"}, "sort=score",
         "sortDescending=0"},
        {{Name}, Name, false, {"Alpha", "Bravo", "charlie", "delta", "echo", "Foxtrot"}, "sort=name", ""},
        {{Ping, Ping, Id}, Id, false, {"delta", "Alpha", "charlie", "Bravo", "echo", "Foxtrot"}, "sort=id", ""},
        {{Id}, Id, true, {"Foxtrot", "echo", "Bravo", "charlie", "Alpha", "delta"}, "sort=id", "sortDescending=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortKey + std::string(" ") + std::to_string(c.presses.size()) + " presses");
        // The framework has already run SetUp once and will run TearDown once more after the loop,
        // so both run an extra time around the cases.
        SetUp();
        for (SortOrder column : c.presses)
            PressLabel(column);
        EXPECT_EQ(settings.sort, c.sort);
        EXPECT_EQ(settings.sortDescending, c.descending);
        std::vector<std::string> expected = {"Local_Player"};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(RowNames(), expected) << "the frame after the press lists the new order";
        // Read with no further step after the press, so the save must have happened within those
        // two frames.
        const std::string file = ReadTextFile(path);
        EXPECT_NE(file.find(c.sortKey), std::string::npos) << file;
        if (c.descendingKey[0] != '\0') {
            EXPECT_NE(file.find(c.descendingKey), std::string::npos) << file;
        } else {
            EXPECT_EQ(file.find("sortDescending"), std::string::npos) << file;
        }
        TearDown();
    }
}

// A friend written into the file behind our back (by hand, by a second game) is kept by the save
// of the next label press, and that press lists the rows again with the friend pinned.
TEST_F(ColumnLabels, AFriendAddedToTheFileMeanwhileIsKeptAndPinnedByTheNextPress)
{
    PressLabel(Ping);
    // Opening the stream this way replaces the file's whole content, and the temporary is closed
    // at the end of the statement, so the text is on disk before the next press. Binary mode keeps
    // the \r\n endings as written.
    std::ofstream(path, std::ios::binary) << "[Settings]\r\nsort=ping\r\n[Friends]\r\nnames=echo\r\n";
    PressLabel(Name);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Local_Player", "echo", "Alpha", "Bravo", "charlie", "delta",
                                                     "Foxtrot"}));
    // Row 1 of the snapshot itself is the friend: the sort reorders the stored rows, not just the
    // drawing.
    EXPECT_TRUE(playerSnapshot.rows[1].isFriend);
    const std::string file = ReadTextFile(path);
    EXPECT_NE(file.find("sort=name"), std::string::npos) << file;
    EXPECT_NE(file.find("names=echo"), std::string::npos) << file;
}

TEST_F(ColumnLabels, APressBesideTheLabelsOrOnARowSortsNothing)
{
    const PanelLayout l = Layout();
    // The header row takes the first rowHeight below tableY, so 0.5 is its middle and 1.5 the
    // middle of the first player row. The last two points lie within the NAME column and miss its
    // label by height only.
    const float points[][2] = {{l.tableX + 2, l.tableY + l.rowHeight / 2},            // left of ID
                               {l.nameX + 40, l.tableY + l.rowHeight * 1.5f},         // the first row
                               {l.nameX + 40, l.tableY - 4}};                          // above the header row
    for (const auto& point : points) {
        Frame(point[0], point[1], true);
        Frame(point[0], point[1], false);
        EXPECT_EQ(settings.sort, Id);
        EXPECT_FALSE(settings.sortDescending);
    }
    EXPECT_EQ(ReadTextFile(path).find("sort="), std::string::npos) << "nothing saved";
}

// The vertices of the accent-coloured strokes inside the header row: the chevron.
std::vector<ColorVertex> ChevronVertices(const RecordingDevice& device, const PanelLayout& l)
{
    std::vector<ColorVertex> vertices;
    for (const RecordedDraw& draw : RecordedDraws(device)) {
        const DrawBounds b = BoundsOf(draw);
        // Fans are left out because the stars are accent-coloured fans. The height limits leave
        // out accent marks elsewhere on the panel, such as the bar on the highlighted row.
        if (!draw.IsFan() && draw.Color() == palette::accent && b.top >= l.tableY && b.bottom <= l.tableY + l.rowHeight)
            vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    }
    return vertices;
}

TEST_F(ColumnLabels, TheActiveLabelIsAccentedWithAChevronAfterItPointingItsWay)
{
    struct Case {
        std::vector<SortOrder> presses;
        const char* active;
        bool up;
    } cases[] = {{{}, "ID", true},           {{Id}, "ID", false},     {{Name}, "NAME", true},
                 {{Score}, "SCORE", false}, {{Ping}, "PING", true}, {{Ping, Ping}, "PING", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active + std::string(c.up ? " up" : " down"));
        SetUp();
        for (SortOrder column : c.presses)
            PressLabel(column);
        // Moves the pointer off the label just pressed, since hovering changes a label's text
        // colour, and gives the case without presses a frame to inspect.
        Frame(0, 0, false);
        const PanelLayout l = Layout();
        int accented = 0;
        RECT activeRect = {};
        for (const TextCall& call : DrawnTexts(scoreboardFonts.caption)) {
            const bool isLabel = call.text == "ID" || call.text == "NAME" || call.text == "SCORE" || call.text == "PING";
            if (!isLabel)
                continue;
            if (call.text == c.active) {
                EXPECT_EQ(call.color, palette::accent);
                activeRect = call.rect;
                ++accented;
            } else {
                EXPECT_EQ(call.color, palette::dimText) << call.text;
            }
        }
        ASSERT_EQ(accented, 1);

        const std::vector<ColorVertex> chevron = ChevronVertices(device, l);
        ASSERT_FALSE(chevron.empty());
        float left = 1e9f, right = -1e9f;
        for (const ColorVertex& v : chevron) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
        }
        // After the text: right of a right-aligned label's box (which gives it room), right of
        // NAME's measured width; within the column.
        const float textRight = std::string(c.active) == "NAME" ? activeRect.left + 40.0f : activeRect.right;
        EXPECT_GE(left, textRight + 2.0f);
        const ColumnLabel label = Label(std::string(c.active) == "NAME" ? Name
                                        : std::string(c.active) == "ID" ? Id
                                        : std::string(c.active) == "SCORE" ? Score : Ping);
        EXPECT_LE(right, label.x + label.w + 1.0f);
        EXPECT_NEAR(right - left, 7.0f, 2.0f) << "7 wide at scale 1, the strokes' ends included";
        // The tip (middle) above the ends for ascending, below for descending.
        float middleY = 0, endY = 0;
        int middles = 0, ends = 0;
        const float centre = (left + right) / 2;
        for (const ColorVertex& v : chevron) {
            // A stroke has several vertices at each end, so the heights near the centre and near
            // the two outer ends are averaged before they are compared.
            if (std::abs(v.x - centre) < 1.5f) {
                middleY += v.y;
                ++middles;
            } else if (std::abs(v.x - left) < 1.5f || std::abs(v.x - right) < 1.5f) {
                endY += v.y;
                ++ends;
            }
        }
        ASSERT_GT(middles, 0);
        ASSERT_GT(ends, 0);
        // Screen y grows downward, so a tip that points up has the smaller y.
        if (c.up)
            EXPECT_LT(middleY / middles, endY / ends);
        else
            EXPECT_GT(middleY / middles, endY / ends);
        TearDown();
    }
}

TEST_F(ColumnLabels, AHoveredLabelSitsOnTheHoverFill)
{
    // Ping is not the active column here, so its text is expected in the hover colour and not in
    // the accent.
    const LabelBox box = ColumnLabelBox(Layout(), Label(Ping));
    Frame(box.x + box.w / 2, box.y + box.h / 2, false);
    bool filled = false;
    for (const RecordedDraw& draw : RecordedDraws(device)) {
        const DrawBounds b = BoundsOf(draw);
        filled = filled || (draw.Color() == palette::hoverFill && std::abs(b.left - box.x) < 0.5f &&
                            std::abs(b.right - box.x - box.w) < 0.5f);
    }
    EXPECT_TRUE(filled);
    for (const TextCall& call : DrawnTexts(scoreboardFonts.caption))
        if (call.text == "PING") {
            EXPECT_EQ(call.color, palette::brightText);
        }
}

// A friend's row: a star in the accent colour just before the name, the name moved right of it;
// the local player, a friend or not, and other players have none.
TEST_F(ColumnLabels, AFriendsRowHasAStarBeforeTheName)
{
    // Added in capitals while the player is "echo": friends are matched without regard to case.
    ASSERT_TRUE(AddFriend(friendList, "ECHO"));
    ASSERT_TRUE(AddFriend(friendList, "Local_Player"));
    // AddFriend changes only the list, so the rows have to be marked and sorted again before the
    // frame.
    MarkPlayerRows();
    SortPlayerSnapshot();
    Frame(0, 0, false);
    const std::vector<std::string> names = RowNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[1], "echo") << "friends first, right after the local player";

    const PanelLayout l = Layout();
    std::vector<DrawBounds> stars;
    for (const RecordedDraw& draw : RecordedDraws(device))
        if (draw.IsFan() && draw.Color() == palette::accent && draw.vertices.size() == 12)
            stars.push_back(BoundsOf(draw));
    ASSERT_EQ(stars.size(), 1u) << "one star: the local player's row has none";
    // One row height for the header and one for the local player come before it.
    const float rowTop = l.tableY + 2 * l.rowHeight;  // the second row
    EXPECT_GE(stars[0].top, rowTop);
    EXPECT_LE(stars[0].bottom, rowTop + l.rowHeight);
    // A regular five-pointed star with an outer radius of 5 is 2 · sin 72° · 5 wide, about 9.51
    // pixels.
    EXPECT_NEAR(stars[0].right - stars[0].left, 2 * 0.9511f * 5.0f, 0.2f);
    EXPECT_GE(stars[0].left, l.nameX - 0.5f);
    for (const TextCall& call : DrawnTexts(scoreboardFonts.row))
        if (call.text == "echo") {
            EXPECT_GE(call.rect.left, stars[0].right) << "the name right of the star";
        }
}

}  // namespace

// The scoreboard panel drawn on a real device at the sizes players run the game at: where it
// lands, what each row shows and how the settings change it, read back pixel by pixel; the
// player menu's header at the panel's smallest and largest scales.
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "core/friend_list.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scoreboard/left_players.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_header.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_routing.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/panel_tabs.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "scoreboard/panel_palette.h"
#include "ui/palette.h"
#include "ui/readable_color.h"
#include "support/real_device.h"

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <float.h>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

using namespace real_device;

constexpr uint32_t selectedFillRgb = palette::selectedFill & 0xFFFFFF, tableFillRgb = palette::boxFill & 0xFFFFFF;
constexpr uint32_t accentRgb = palette::accent & 0xFFFFFF;
constexpr uint32_t thumbRgb = palette::knob & 0xFFFFFF, trackRgb = palette::headerRowFill & 0xFFFFFF;

PlayerRow MakeRow(int32_t id, const char* name, int32_t score, int32_t ping, uint32_t color, bool local = false)
{
    PlayerRow row{};
    row.id = id;
    std::snprintf(row.name, sizeof row.name, "%s", name);
    WidenPlayerName(row);
    row.score = score;
    row.ping = ping;
    row.color = color;
    row.nameColor = color;  // as the refresh marks a colour that reads on the panel
    row.isLocal = local;
    return row;
}

// The local row first, then `remotes` generated players (ids 1..).
void FillSnapshot(int32_t remotes, int32_t localId = 0)
{
    playerSnapshot.rows[0] = MakeRow(localId, "Local_Player", 10, 20, 0xFFFFFFFF, true);
    for (int32_t i = 1; i <= remotes; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Player_%d", i);
        playerSnapshot.rows[i] = MakeRow(i, name, 100 - i, 30 + i, 0xFF20C040);
    }
    playerSnapshot.rowCount = remotes + 1;
}

// Where text and other bright marks are inside a region: the panel's fills and borders are all
// darker (0x2F at most in any channel).
Extent BrightExtent(const Image& image, float x0, float y0, float x1, float y1)
{
    return LitExtent(image, static_cast<UINT>(x0), static_cast<UINT>(y0), static_cast<UINT>(x1), static_cast<UINT>(y1),
                     0x38);
}

class PanelOnDevice : public RealDeviceTest {
protected:
    void SetUp() override
    {
        RealDeviceTest::SetUp();
        // No game window in this process: the panel's window hook stays uninstalled.
        ASSERT_TRUE(MakeGameMemoryUsable(game::mainWindowHandle, 4));
        WriteU32(game::mainWindowHandle, 0);
        settings = ScoreboardSettings{};
        panelState = ScoreboardPanelState{};
        FillSnapshot(5);
    }

    // One frame of the panel alone on a black target of width x height; the caller releases it.
    IDirect3DSurface9* RenderPanel(UINT width, UINT height, const FrameInput& input = FrameInput{})
    {
        return RenderToSurfaceOfSize(Device(), width, height,
                                     [&](IDirect3DDevice9* d) { DrawScoreboardPanel(d, input, GetTickCount()); });
    }

    Image DrawPanel(UINT width, UINT height, const FrameInput& input = FrameInput{})
    {
        IDirect3DSurface9* copy = RenderPanel(width, height, input);
        Image image = ReadSurface(copy);
        if (copy != nullptr)
            copy->Release();
        return image;
    }

    void SavePanel(UINT width, UINT height, const char* file)
    {
        IDirect3DSurface9* copy = RenderPanel(width, height);
        ASSERT_NE(copy, nullptr);
        const std::string path = ScreenshotFolder() + file;
        DeleteFileA(path.c_str());
        EXPECT_TRUE(SaveSurfacePng(copy, path)) << path;
        copy->Release();
    }

    PanelLayout Layout(float width, float height) const
    {
        return ComputePanelLayout(width, height, settings.scale, playerSnapshot.rowCount, settings.maxRows);
    }
    static int RowY(const PanelLayout& l, int visibleRow)
    {
        return static_cast<int>(l.tableY + l.rowHeight * (visibleRow + 1) + l.rowHeight / 2.0f);
    }
    static int FillX(const PanelLayout& l) { return static_cast<int>(l.tableX + 12.0f * l.scale) + 1; }
    // Player_3 the one friend, the names in the players' colours, the rows marked and sorted as a
    // refresh leaves them.
    static void MarkFriendThreeInText()
    {
        settings.playerColor = Text;
        friendList = FriendList{};
        ASSERT_TRUE(AddFriend(friendList, "Player_3"));
        MarkPlayerRows();
        SortPlayerSnapshot();
    }
};

TEST_F(PanelOnDevice, PanelLandsOnItsRectangleAtEverySize)
{
    struct Case {
        UINT width, height;
        float scale;
        int32_t maxRows, rows;
        float x, y, w, h;  // the expected rectangle
    };
    const Case cases[] = {
        {1920, 1080, 1.0f, 14, 6, 600, 151.2f, 720, 544 - 30 * 8},
        {1920, 1080, 1.0f, 14, 30, 600, 151.2f, 720, 544},
        {1280, 720, 1.0f, 14, 30, 400, 100.8f, 480, 544 * 720 / 1080.0f},
        {1024, 600, 1.0f, 14, 30, 512 - 0.65f * 360, 84, 0.65f * 720, 0.65f * 544},
        {700, 1080, 1.0f, 14, 30, 16, 151.2f, 668, 544},
        {1920, 1080, 1.4f, 22, 30, 456, 16.0f, 1008, 784 * 1.4f},  // taller than the screen: top at 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " rows " + std::to_string(c.rows));
        settings.scale = c.scale;
        settings.maxRows = c.maxRows;
        FillSnapshot(c.rows - 1);
        const Image image = DrawPanel(c.width, c.height);
        ASSERT_EQ(image.width, c.width);
        EXPECT_NEAR(panelState.rect.left, c.x, 0.01f);
        EXPECT_NEAR(panelState.rect.top, c.y, 0.01f);
        EXPECT_NEAR(panelState.rect.width, c.w, 0.01f);
        EXPECT_NEAR(panelState.rect.height, c.h, 0.02f);

        // Lit inside its edges, nothing outside them.
        const int left = static_cast<int>(std::ceil(c.x)), right = static_cast<int>(c.x + c.w) - 1;
        const int top = static_cast<int>(std::ceil(c.y)), bottom = static_cast<int>(c.y + c.h) - 1;
        const int midX = static_cast<int>(c.x + c.w / 2), midY = static_cast<int>(c.y + c.h / 2);
        EXPECT_NE(image.At(left + 1, midY), black);
        EXPECT_NE(image.At(right - 1, midY), black);
        EXPECT_NE(image.At(midX, top + 1), black);
        if (bottom < static_cast<int>(c.height)) {
            EXPECT_NE(image.At(midX, bottom - 1), black);
        }
        if (left >= 3) {
            EXPECT_EQ(image.At(left - 3, midY), black);
        }
        EXPECT_EQ(image.At(right + 3, midY), black);
        EXPECT_EQ(image.At(midX, top - 3), black);
        if (bottom + 3 < static_cast<int>(c.height)) {
            EXPECT_EQ(image.At(midX, bottom + 3), black);
        }
    }
    settings = ScoreboardSettings{};
    FillSnapshot(40);
    SavePanel(1920, 1080, "panel_1920x1080.png");
    settings.scale = 1.4f;
    settings.maxRows = 22;
    SavePanel(1920, 1080, "panel_22_rows_scale_1.40.png");
}

TEST_F(PanelOnDevice, HighlightFollowsTheLocalRowThenTheSelection)
{
    const PanelLayout l = Layout(1280, 720);
    Image image = DrawPanel(1280, 720);
    EXPECT_EQ(image.At(FillX(l), RowY(l, 0)), selectedFillRgb);
    EXPECT_EQ(image.At(static_cast<int>(l.tableX + 2), RowY(l, 0)), accentRgb) << "accent bar";
    EXPECT_EQ(image.At(FillX(l), RowY(l, 3)), tableFillRgb);

    panelState.selectedId = 3;
    image = DrawPanel(1280, 720);
    EXPECT_EQ(image.At(FillX(l), RowY(l, 0)), tableFillRgb);
    EXPECT_EQ(image.At(FillX(l), RowY(l, 3)), selectedFillRgb);
}

TEST_F(PanelOnDevice, UnknownLocalIdShowsADashAndLongNamesEndInsideTheirColumn)
{
    FillSnapshot(2, -1);
    std::snprintf(playerSnapshot.rows[1].name, sizeof playerSnapshot.rows[1].name, "%s",
                  "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    WidenPlayerName(playerSnapshot.rows[1]);
    playerSnapshot.rows[2].id = 1003;
    const PanelLayout l = Layout(1280, 720);
    const Image image = DrawPanel(1280, 720);
    const auto idColumn = [&](int row) {
        const float top = l.tableY + l.rowHeight * (row + 1) + 2;
        return BrightExtent(image, l.idX, top, l.idX + l.idWidth, top + l.rowHeight - 4);
    };
    // The dash: a short stroke, narrower than the four digits of 1003.
    const Extent dash = idColumn(0), digits = idColumn(2);
    ASSERT_GT(dash.lit, 0);
    ASSERT_GT(digits.lit, 0);
    EXPECT_LT(dash.right - dash.left, (digits.right - digits.left) / 2);
    EXPECT_LE(dash.bottom - dash.top, 3);

    // Up to the middle of SCORE, whose figures are right-aligned.
    const float top = l.tableY + l.rowHeight * 2 + 2;
    const Extent name = BrightExtent(image, l.nameX, top, l.scoreX + l.scoreWidth / 2, top + l.rowHeight - 4);
    ASSERT_GT(name.lit, 0);
    EXPECT_LE(name.right, l.nameX + l.nameWidth) << "the fitted name overran into SCORE";
    EXPECT_GT(name.right, l.nameX + l.nameWidth - 60) << "the name was shortened more than needed";
}

TEST_F(PanelOnDevice, ScrollBarThumbFollowsTheScrollAndIsClamped)
{
    FillSnapshot(40);  // 41 rows, 14 visible: scrolls up to 27
    const PanelLayout l = Layout(1920, 1080);
    ASSERT_EQ(l.maxScroll, 27);
    const int barX = static_cast<int>(l.tableX + l.innerWidth - 10.0f * l.scale + 2.5f * l.scale);
    const ScrollThumb atTop = ComputeScrollThumb(l, 41, 14, 0);
    const ScrollThumb atEnd = ComputeScrollThumb(l, 41, 14, 27);
    const int nearTop = static_cast<int>(atTop.trackY + 4), nearEnd = static_cast<int>(atEnd.thumbY + atEnd.thumbLength - 4);

    Image image = DrawPanel(1920, 1080);
    EXPECT_EQ(image.At(barX, nearTop), thumbRgb);
    EXPECT_EQ(image.At(barX, nearEnd), trackRgb);

    panelState.scrollTop = 40;  // the wheel went past the end
    image = DrawPanel(1920, 1080);
    EXPECT_EQ(panelState.scrollTop, 27) << "clamped by the draw";
    EXPECT_EQ(image.At(barX, nearTop), trackRgb);
    EXPECT_EQ(image.At(barX, nearEnd), thumbRgb);

    FillSnapshot(5);  // no scrolling: no bar
    panelState.scrollTop = 0;
    const PanelLayout fits = Layout(1920, 1080);
    image = DrawPanel(1920, 1080);
    const int row0 = RowY(fits, 0);
    EXPECT_NE(image.At(barX, row0), thumbRgb);
    EXPECT_NE(image.At(barX, row0), trackRgb);
}

// Three rows a whole notch: away from the player toward the top, toward the player down, the
// list's end applied with the layout.
TEST_F(PanelOnDevice, TheWheelScrollsThreeRowsANotch)
{
    FillSnapshot(40);  // 41 rows, 14 visible: scrolls up to 27
    struct Case {
        int32_t top, notches, expected;
    } cases[] = {{5, 1, 2}, {2, 1, 0}, {0, -1, 3}, {4, 0, 4}, {10, 2, 4}, {10, -3, 19}, {20, -4, 27}, {0, 1, 0}};
    for (const Case& c : cases) {
        panelState.scrollTop = c.top;
        FrameInput input = {};
        input.wheelNotches = c.notches;
        DrawPanel(1920, 1080, input);
        EXPECT_EQ(panelState.scrollTop, c.expected) << "from " << c.top << " by " << c.notches;
    }
    panelState.scrollTop = 0;
}

TEST_F(PanelOnDevice, PlayerColourModes)
{
    const uint32_t green = 0x20C040;
    const PanelLayout l = Layout(1920, 1080);
    const int y = RowY(l, 1);
    const int top = static_cast<int>(l.tableY + l.rowHeight * 2) + 2, bottom = top + static_cast<int>(l.rowHeight) - 4;
    // Pixels of the player's green, exact (the dot) or blended into the row by the glyph edges.
    const auto countGreen = [&](const Image& image) {
        int count = 0;
        for (int py = top; py < bottom; ++py) {
            for (int px = static_cast<int>(l.nameX); px < static_cast<int>(l.nameX + l.nameWidth); ++px) {
                const uint32_t p = image.At(px, py);
                count += (p >> 8 & 0xFF) > 0x70 && (p >> 16 & 0xFF) < 0x40 && (p & 0xFF) < 0x60;
            }
        }
        return count;
    };

    settings.playerColor = Dot;
    Image image = DrawPanel(1920, 1080);
    EXPECT_EQ(image.At(static_cast<int>(l.nameX + 4.5f * l.scale), y), green) << "dot centre";
    const int dotPixels = countGreen(image);
    EXPECT_GT(dotPixels, 30);

    settings.playerColor = Text;
    image = DrawPanel(1920, 1080);
    EXPECT_NE(image.At(static_cast<int>(l.nameX + 4.5f * l.scale), y), green) << "no dot";
    EXPECT_GT(countGreen(image), 10) << "the name in the player's colour";

    settings.playerColor = None;
    image = DrawPanel(1920, 1080);
    EXPECT_EQ(countGreen(image), 0);
}

TEST_F(PanelOnDevice, OpacityScalesTheBackgroundAndTheFooterFollowsItsSetting)
{
    const PanelLayout l = Layout(1920, 1080);
    const int bgX = static_cast<int>(l.x + 6), bgY = static_cast<int>(l.y + l.height / 2);
    settings.opacity = 1.0f;
    Image image = DrawPanel(1920, 1080);
    EXPECT_EQ(image.At(bgX, bgY), 0x0B0B12u);
    settings.opacity = 0.5f;
    image = DrawPanel(1920, 1080);
    const uint32_t half = image.At(bgX, bgY);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 9, 1);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 5, 1);

    const UINT footerTop = static_cast<UINT>(l.tableY + l.rowHeight * (l.visibleRows + 1)) + 2;
    const UINT footerBottom = static_cast<UINT>(l.y + l.height) - 2;
    const UINT footerLeft = static_cast<UINT>(l.x + 16), footerRight = static_cast<UINT>(l.x + 200);
    const auto footerLit = [&](const Image& shot) {
        int lit = 0;
        for (UINT y = footerTop; y < footerBottom; ++y)
            for (UINT x = footerLeft; x < footerRight; ++x)
                lit += (shot.At(x, y) & 0xFF) > 0x40;
        return lit;
    };
    settings.showFps = true;
    EXPECT_GT(footerLit(DrawPanel(1920, 1080)), 20) << "\"FPS: ...\"";
    settings.showFps = false;
    EXPECT_EQ(footerLit(DrawPanel(1920, 1080)), 0);
}

// The default opacity is 0xE6 of alpha whatever precision the x87 unit runs at (the game's device
// leaves it at single precision, a freshly started thread has it at extended precision).
TEST_F(PanelOnDevice, DefaultOpacityIsAlphaE6AtEveryPrecision)
{
    const unsigned int saved = _controlfp(0, 0);
    for (unsigned int precision : {_PC_64, _PC_53, _PC_24}) {
        _controlfp(precision, _MCW_PC);
        EXPECT_EQ(PanelBackgroundColor(0.9f, 1.0f), 0xE60B0B12u) << std::hex << precision;
        EXPECT_EQ(PanelBackgroundColor(1.0f, 1.0f), 0xFF0B0B12u);
        EXPECT_EQ(PanelBackgroundColor(0.5f, 0.5f), 0x400B0B12u);
    }
    _controlfp(saved, _MCW_PC);

    // Over white, 0xE6 of 0x0B0B12 leaves 0x232329 (0xE5 would leave 0x24242A).
    const PanelLayout l = Layout(1920, 1080);
    const int bgX = static_cast<int>(l.x + 6), bgY = static_cast<int>(l.y + l.height / 2);
    IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), 1920, 1080, [](IDirect3DDevice9* d) {
        FillRect(d, 0xFFFFFFFF, 0, 0, 1920, 1080);
        DrawScoreboardPanel(d, FrameInput{}, GetTickCount());
    });
    const Image image = ReadSurface(copy);
    if (copy != nullptr)
        copy->Release();
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(image.At(bgX, bgY), 0x232329u) << std::hex << image.At(bgX, bgY);
}

TEST_F(PanelOnDevice, CountPillGrowsWithThePlayerCountAndTheHeaderHasATitle)
{
    const auto headerExtent = [&](const Image& image, const PanelLayout& l, float fromX, float toX) {
        return BrightExtent(image, fromX, l.y + 14 * l.scale, toX, l.y + 38 * l.scale);
    };
    FillSnapshot(4);
    PanelLayout l = Layout(1920, 1080);
    Image image = DrawPanel(1920, 1080);
    const float pillRegion = l.x + l.width - 150;  // right of the find field
    const Extent small = headerExtent(image, l, pillRegion, l.x + l.width - 2);
    const Extent title = headerExtent(image, l, l.x + 16, l.x + 300);
    EXPECT_GT(title.lit, 50) << "\"SA-MP Server\" without a server name";

    FillSnapshot(1004);
    l = Layout(1920, 1080);
    image = DrawPanel(1920, 1080);
    const Extent large = headerExtent(image, l, pillRegion, l.x + l.width - 2);
    ASSERT_GT(small.lit, 0);
    ASSERT_GT(large.lit, 0);
    EXPECT_NEAR(large.right, small.right, 2) << "the pill keeps to the right edge";
    EXPECT_LT(large.left, small.left - 10) << "\"1005 online\" is wider than \"5 online\"";
}

// The find field on the device: at rest a dark box with the placeholder, in find mode the lighter
// box with an accent border, the query and a caret, and only the query's rows below.
TEST_F(PanelOnDevice, FindFieldAtRestAndInFindMode)
{
    FillSnapshot(40);
    const auto field = [&]() {
        const PanelLayout l = ComputePanelLayout(1920, 1080, settings.scale,
                                                 ListedCount(playerSnapshot, panelState.listed), settings.maxRows);
        return LayOutPanelHeader(l, panelState).field;
    };
    HeaderBox box = field();
    Image image = DrawPanel(1920, 1080);
    const int fillY = static_cast<int>(box.y + 3);
    EXPECT_EQ(image.At(static_cast<int>(box.x + box.w - 12), fillY), palette::boxFill & 0xFFFFFF);
    Extent text = BrightExtent(image, box.x + 20, box.y + 2, box.x + box.w - 2, box.y + box.h - 2);
    EXPECT_GT(text.lit, 20) << "the placeholder";
    SavePanel(1920, 1080, "panel_find_field.png");

    panelState.find.on = true;  // as a press on the field leaves it (cursor and controls aside)
    SetFindQuery(panelState, "player_1");
    box = field();
    image = DrawPanel(1920, 1080);
    EXPECT_EQ(image.At(static_cast<int>(box.x + box.w - 30), fillY), palette::hoverFill & 0xFFFFFF);
    const int midX = static_cast<int>(box.x + box.w / 2), topY = static_cast<int>(box.y);
    EXPECT_TRUE(image.At(midX, topY) == accentRgb || image.At(midX, topY + 1) == accentRgb) << "the border";
    text = BrightExtent(image, box.x + 20, box.y + 2, box.x + box.w - 24, box.y + box.h - 2);
    EXPECT_GT(text.lit, 20) << "the query";
    EXPECT_NEAR(panelState.rect.height, ComputePanelLayout(1920, 1080, 1.0f, 11, 14).height, 0.01f)
        << "eleven rows listed";
    SavePanel(1920, 1080, "panel_find_query.png");
    panelState.find.on = false;
}

}  // namespace

namespace {

// The accent's violet, or glyph and line edges blended from it into the dark panel.
bool IsAccentish(uint32_t rgb)
{
    const uint32_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    return b > 0x70 && r > 0x38 && b > g + 0x30 && r > g;
}

int CountAccentish(const Image& image, float x0, float y0, float x1, float y1)
{
    int count = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x)
            count += IsAccentish(image.At(x, y));
    return count;
}

}  // namespace

// By ping, most first: the PING label's chevron points down; the friend (id 3) right after the
// local player with a star before the name; a black player's name lifted to a grey that reads on
// the row, and left black with "Readable Colors" off. At 1080 and at 720 (scale 2/3).
TEST_F(PanelOnDevice, ChevronStarAndALiftedNameAt1080And720)
{
    for (UINT height : {1080u, 720u}) {
        const UINT width = height * 16 / 9;
        SCOPED_TRACE(height);
        FillSnapshot(5);  // pings 31..35: by ping downwards 5 4 3 2 1, id 3 pinned
        playerSnapshot.rows[4].color = 0xFF000000;  // id 4
        settings.sort = Ping;
        settings.sortDescending = true;
        MarkFriendThreeInText();
        ASSERT_EQ(playerSnapshot.rows[1].id, 3);
        ASSERT_EQ(playerSnapshot.rows[3].id, 4);
        const PanelLayout l = Layout(static_cast<float>(width), static_cast<float>(height));
        const float s = l.scale;
        Image image = DrawPanel(width, height);

        // The chevron, 7·s wide and 4·s high, 4·s right of the label: its tip at the bottom.
        const float chevronLeft = l.pingX + l.pingWidth - 7 * s, middleY = l.tableY + l.rowHeight / 2;
        EXPECT_GT(CountAccentish(image, chevronLeft - 1, middleY - 4 * s, chevronLeft + 7 * s + 1, middleY + 4 * s), 4);
        const float tipX = chevronLeft + 3.5f * s;
        EXPECT_GT(CountAccentish(image, tipX - 1, middleY, tipX + 2, middleY + 3 * s), 0) << "the tip below";
        EXPECT_EQ(CountAccentish(image, tipX - 1, middleY - 3 * s, tipX + 2, middleY - 1 * s), 0) << "nothing above";
        EXPECT_EQ(CountAccentish(image, l.scoreX, l.tableY + 2, l.scoreX + l.scoreWidth, l.tableY + l.rowHeight - 2), 0)
            << "SCORE is not active";

        // The star before the friend's name; none before the next row's.
        const float rowTop1 = l.tableY + 2 * l.rowHeight, rowTop2 = rowTop1 + l.rowHeight;
        EXPECT_GT(CountAccentish(image, l.nameX, rowTop1 + 2, l.nameX + 11 * s, rowTop1 + l.rowHeight - 2), 8 * s * s);
        EXPECT_EQ(CountAccentish(image, l.nameX, rowTop2 + 2, l.nameX + 11 * s, rowTop2 + l.rowHeight - 2), 0);

        // The black player's name: lifted, then the server's own with the toggle off.
        const float rowTop3 = l.tableY + 4 * l.rowHeight;
        const auto nameLit = [&](const Image& drawn) {
            return BrightExtent(drawn, l.nameX, rowTop3 + 2, l.nameX + l.nameWidth, rowTop3 + l.rowHeight - 2).lit;
        };
        EXPECT_GT(nameLit(image), 20) << "lifted";
        char file[64];
        std::snprintf(file, sizeof file, "panel_sorted_friend_lifted_%u.png", height);
        SavePanel(width, height, file);
        settings.readableColors = false;
        MarkPlayerRows();
        EXPECT_EQ(nameLit(DrawPanel(width, height)), 0) << "black on the dark row";
        settings = ScoreboardSettings{};
        friendList = FriendList{};
        ReleaseScoreboardFonts();
    }
}

// The "Left" tab at 1080 and at 720: the tab lit, with the accent under its name (none under
// "Online"); the players who left newest first, a friend's star before the name; "N min ago"
// where the ping was, inside its widened column, the longest ("29 min ago") too, and clear of the
// score.
TEST_F(PanelOnDevice, TheLeftTabAt1080And720)
{
    const struct {
        int32_t id;
        const char* name;
        int32_t score;
        uint32_t minutesAgo;
        bool lastSeen;
        uint32_t color;
    } gone[] = {
        {17, "Kirill_Morozov", 310, 29, true, 0xFF4ADE80},  {204, "Ann_Lee", 12, 17, false, 0xFFE6E8EF},
        {9, "Dmitri_Volkov", 1820, 12, true, 0xFF60A5FA},   {351, "Bartholomew_Longname", 77, 5, true, 0xFFF472B6},
        {42, "Zed", -3, 2, true, 0xFFFBBF24},               {5, "Just_Gone", 0, 0, true, 0xFFE6E8EF},
    };
    for (UINT height : {1080u, 720u}) {
        const UINT width = height * 16 / 9;
        SCOPED_TRACE(height);
        FillSnapshot(5);
        friendList = FriendList{};
        ASSERT_TRUE(AddFriend(friendList, "Dmitri_Volkov"));
        ForgetLeftPlayers();
        const uint32_t now = GetTickCount();
        for (const auto& g : gone) {
            PlayerRow row = MakeRow(g.id, g.name, g.score, 50, g.color);
            NoteLeftPlayer(row, IsFriend(friendList, row.name), g.lastSeen, now - g.minutesAgo * 60000 - 1000);
        }
        SwitchPanelTab(panelState, PanelTab::left);
        Image image = DrawPanel(width, height);
        PanelLayout l = ComputePanelLayout(static_cast<float>(width), static_cast<float>(height), settings.scale,
                                           leftPlayers.count, settings.maxRows);
        WidenLastColumn(l, leftColumnExtra);
        const float s = l.scale;

        PanelHeader header = LayOutPanelHeader(l, panelState);
        const PanelTabs tabs = LayOutPanelTabs(l, header);
        // The bar: 2·s high, 4·s above the tab's bottom, 7·s in from its sides.
        const auto barPixels = [&](const HeaderBox& box) {
            const float top = box.y + box.h - 4 * s;
            return CountAccentish(image, box.x + 7 * s, top - 1, box.x + box.w - 7 * s, top + 2 * s + 1);
        };
        EXPECT_GT(barPixels(tabs.boxes[1]), (tabs.boxes[1].w - 14 * s) * 0.8f) << "the accent under \"Left (6)\"";
        EXPECT_EQ(barPixels(tabs.boxes[0]), 0);

        EXPECT_LE(MeasureTextWidth(scoreboardFonts.row, L"29 min ago"), l.pingWidth);
        for (int row = 0; row < 6; ++row) {
            const float top = l.tableY + l.rowHeight * (row + 1);
            const Extent when = BrightExtent(image, l.scoreX + l.scoreWidth, top + 2, l.tableX + l.innerWidth - 2,
                                             top + l.rowHeight - 2);
            ASSERT_GT(when.lit, 0) << "row " << row;
            EXPECT_GE(when.left, static_cast<int>(l.pingX) - 1) << "row " << row;
            EXPECT_LE(when.right, static_cast<int>(l.pingX + l.pingWidth) + 1) << "row " << row;
        }
        // Dmitri_Volkov, the fourth newest, a friend: the star before the name.
        const float friendTop = l.tableY + 4 * l.rowHeight;
        EXPECT_GT(CountAccentish(image, l.nameX, friendTop + 2, l.nameX + 11 * s, friendTop + l.rowHeight - 2),
                  8 * s * s);
        char file[64];
        std::snprintf(file, sizeof file, "panel_left_tab_%u.png", height);
        SavePanel(width, height, file);
        ForgetLeftPlayers();
        friendList = FriendList{};
        panelState = ScoreboardPanelState{};
        ReleaseScoreboardFonts();
    }
}

namespace {

// Friend or not, the names start in one column: the star has a slot of its own before every name.
// A query's match is underlined in the accent under the name's letters it matched, not before
// them. Black and pure blue names, lifted to colours of 4.5:1, are drawn that bright: their
// anti-aliased strokes fall short of the colour itself (the rows' font covers about 4/5 of a
// pixel at its brightest at 1080, 2/3 at 720), a grey name still reaches 4.5:1 at 1080, where at
// 3:1 it reached 2.4. At 1080 and at 720.
TEST_F(PanelOnDevice, NamesInOneColumnMatchesUnderlinedDarkNamesReadAt1080And720)
{
    for (UINT height : {1080u, 720u}) {
        const UINT width = height * 16 / 9;
        SCOPED_TRACE(height);
        FillSnapshot(5);
        playerSnapshot.rows[4].color = 0xFF000000;  // id 4: black
        playerSnapshot.rows[5].color = 0xFF0000FF;  // id 5: pure blue
        MarkFriendThreeInText();
        ASSERT_EQ(playerSnapshot.rows[1].id, 3);
        const PanelLayout l = Layout(static_cast<float>(width), static_cast<float>(height));
        const float s = l.scale;
        const auto rowTop = [&](int k) { return l.tableY + (k + 1) * l.rowHeight; };
        const auto nameInk = [&](const Image& image, int k) {
            return BrightExtent(image, l.nameX, rowTop(k) + 2, l.nameX + l.nameWidth, rowTop(k) + l.rowHeight - 2);
        };
        Image image = DrawPanel(width, height);
        const Extent friendName = nameInk(image, 1), plainName = nameInk(image, 2);
        ASSERT_GT(friendName.lit, 0);
        ASSERT_GT(plainName.lit, 0);
        const Extent star = LitExtent(image, static_cast<UINT>(l.nameX), static_cast<UINT>(rowTop(1) + 2),
                                      static_cast<UINT>(l.nameX + 12 * s), static_cast<UINT>(rowTop(1) + l.rowHeight - 2));
        EXPECT_GT(star.lit, 0) << "the friend's star";
        const Extent plainSlot = BrightExtent(image, l.nameX, rowTop(2) + 2, l.nameX + 12 * s, rowTop(2) + l.rowHeight - 2);
        EXPECT_EQ(plainSlot.lit, 0) << "an empty slot before a name that is no friend's";
        const Extent friendText = BrightExtent(image, l.nameX + 12 * s, rowTop(1) + 2, l.nameX + l.nameWidth,
                                               rowTop(1) + l.rowHeight - 2);
        EXPECT_EQ(friendText.left, plainName.left) << "both names start in the same column";
        EXPECT_NEAR(plainName.left, l.nameX + 14 * s, 2.0f) << "after the star's slot";

        // Black (row 3) and pure blue (row 4): the brightest pixel of each name against the table.
        const double leastBrightest[2][2] = {{4.5, 3.5}, {3.8, 2.7}};  // [720][blue]
        for (int k : {3, 4}) {
            double brightest = 0;
            for (int y = static_cast<int>(rowTop(k)) + 2; y < static_cast<int>(rowTop(k) + l.rowHeight) - 2; ++y)
                for (int x = static_cast<int>(l.nameX); x < static_cast<int>(l.nameX + l.nameWidth); ++x)
                    brightest = std::max(brightest, ComputeContrastRatio(0xFF000000u | image.At(x, y), palette::boxFill));
            EXPECT_GE(brightest, leastBrightest[height == 720][k == 4]) << "row " << k << ": its brightest pixel";
        }

        // "ayer_" matches every remote name from its third letter on.
        SetFindQuery(panelState, "ayer_");
        image = DrawPanel(width, height);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            const Extent name = nameInk(image, k);
            const float top = rowTop(k) + l.rowHeight / 2 + 5 * s, bottom = rowTop(k) + l.rowHeight - 1;
            int first = -1, last = -1, underline = 0;
            for (int x = static_cast<int>(l.nameX); x < static_cast<int>(l.nameX + l.nameWidth); ++x)
                if (CountAccentish(image, static_cast<float>(x), top, static_cast<float>(x + 1), bottom) > 0) {
                    first = first < 0 ? x : first;
                    last = x;
                    ++underline;
                }
            EXPECT_GT(underline, static_cast<int>(20 * s)) << "the match underlined";
            EXPECT_GT(first, name.left + static_cast<int>(10 * s)) << "not under \"Pl\"";
            EXPECT_LT(last, name.right - static_cast<int>(4 * s)) << "not under the id's digit";
        }
        char file[64];
        std::snprintf(file, sizeof file, "panel_match_underlined_%u.png", height);
        SavePanel(width, height, file);
        SetFindQuery(panelState, "");
        settings = ScoreboardSettings{};
        friendList = FriendList{};
        ReleaseScoreboardFonts();
    }
}

}  // namespace

namespace {

// The player menu's header at the panel's smallest and largest scales, at 1080 and 720: a name too
// long for it ends in "..." before the id, the id stays whole inside the header's right inset,
// and nothing of either runs past the header's box.
TEST_F(PanelOnDevice, MenuHeaderFitsTheNameBeforeTheIdAtEveryScale)
{
    const struct Case {
        UINT width, height;
        float s;
    } cases[] = {{1920, 1080, 0.65f}, {1920, 1080, 3.5f}, {1280, 720, 0.65f}, {1280, 720, 3.5f}};
    const PanelPalette p = MakePanelPalette(0.9f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " at " + std::to_string(c.s));
        CreateScoreboardFonts(Device(), c.s);
        PanelMenu menu;
        menu.open = true;
        menu.playerId = 1003;
        menu.anchorX = 60;
        menu.rowTop = 40;
        menu.rowBottom = 40 + 30 * c.s;
        const MenuLayout l = LayOutPlayerMenu(menu, c.s, static_cast<float>(c.width), static_cast<float>(c.height));
        const auto render = [&](const char* name) {
            std::snprintf(menu.name, sizeof menu.name, "%s", name);
            std::wcsncpy(menu.wideName, Wide(name).c_str(), 31);
            IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), c.width, c.height, [&](IDirect3DDevice9* d) {
                DrawPlayerMenu(d, l, menu, p);
            });
            Image image = ReadSurface(copy);
            if (copy != nullptr)
                copy->Release();
            return image;
        };
        const Image named = render("Maximilian_Oberhauser_the_3rd");
        const Image idOnly = render("");
        const float left = l.x + l.padding + 10 * c.s, right = l.x + l.w - l.padding - 10 * c.s;
        const float top = l.y + l.padding, bottom = top + l.itemHeight;
        const Extent id = LitExtent(idOnly, static_cast<UINT>(l.x + 2), static_cast<UINT>(top),
                                    static_cast<UINT>(l.x + l.w - 2), static_cast<UINT>(bottom), 0x30);
        ASSERT_GT(id.lit, 0) << "\"ID 1003\"";
        EXPECT_LE(id.right, static_cast<int>(right)) << "the id inside the header's right inset";
        Extent name;
        for (UINT y = static_cast<UINT>(l.y); y < static_cast<UINT>(l.y + l.h); ++y)
            for (UINT x = static_cast<UINT>(l.x); x < static_cast<UINT>(l.x + l.w); ++x)
                if (named.At(x, y) != idOnly.At(x, y)) {
                    ++name.lit;
                    name.left = std::min<int>(name.left, x), name.right = std::max<int>(name.right, x);
                    name.top = std::min<int>(name.top, y), name.bottom = std::max<int>(name.bottom, y);
                }
        ASSERT_GT(name.lit, 0) << "the name";
        EXPECT_GE(name.left, static_cast<int>(left) - 1);
        EXPECT_LT(name.right, id.left - 1) << "the name ends before the id";
        EXPECT_GT(name.right, id.left - static_cast<int>(40 * c.s)) << "and comes up to it: \"...\" after what fits";
        EXPECT_GE(name.top, static_cast<int>(top));
        EXPECT_LE(name.bottom, static_cast<int>(bottom));
        if (c.height == 1080) {
            std::snprintf(menu.name, sizeof menu.name, "%s", "Maximilian_Oberhauser_the_3rd");
            std::wcsncpy(menu.wideName, L"Maximilian_Oberhauser_the_3rd", 31);
            IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), c.width, c.height, [&](IDirect3DDevice9* d) {
                DrawPlayerMenu(d, l, menu, p);
            });
            if (copy != nullptr) {
                SaveSurfacePng(copy, ScreenshotFolder() + (c.s > 1.0f ? "menu_header_3.5.png" : "menu_header_0.65.png"));
                copy->Release();
            }
        }
    }
    ReleaseScoreboardFonts();
}

}  // namespace

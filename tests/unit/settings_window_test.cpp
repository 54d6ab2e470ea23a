// The settings window on the recording device: its size and first place, moving, closing and
// clamping, each control's effect on the settings and the file beside the plug-in, the toast it
// raises, and what it draws last.
#include "settings_ui/settings_window.h"

#include "core/friend_list.h"
#include "core/settings.h"
#include "core/version.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "recorded_draws.h"
#include "render/fonts.h"
#include "settings_ui/settings_controls.h"
#include "settings_ui/settings_mode.h"
#include "ui/input_capture.h"
#include "ui/toast.h"
#include "ui/widgets.h"
#include "support/frame_hook_stand_in.h"
#include "support/ini_file_value.h"
#include "support/input_frames.h"
#include "plugin/input_path.h"

#include <windows.h>

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// SetUp and TearDown both clear these. They belong to the whole process, so a value left by
// another test or by the surrounding environment would change the panel's width and shift each
// point the tests click.
const char* const railVariables[] = {"ZAVRIN_RAIL_COLLAPSED", "ZAVRIN_COL_FACTOR", "ZAVRIN_RAIL_MORE",
                                     "ZAVRIN_RAIL_SCROLL"};

// At 1920 x 1080 with the rail expanded and six rail rows the panel is 888 x 463 at
// (516, 308.5): columns at x 750 and 1076, row i from y 386.5 + 51 i, 42 high.
constexpr float panelX = 516.0f, panelY = 308.5f;
constexpr float leftColumn = 750.0f, rightColumn = 1076.0f;
float RowCentreY(int row) { return 386.5f + 51.0f * static_cast<float>(row) + 21.0f; }
// The sliders' tracks: the fake font's 10-pixel letters make "Visible Rows" 120 wide, and the
// labels' room before the tracks 131 (3 to spare and the label's insets of 8), which leaves the
// tracks 183 long.
constexpr float trackLeft = rightColumn + 131.0f, trackMiddle = trackLeft + 91.5f;

class SettingsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeControlsMemoryUsable());
        for (const char* name : railVariables)
            SetEnvironmentVariableA(name, nullptr);
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        std::snprintf(path, sizeof path, "%sscoreboard_window_test_%lu.ini", folder, GetCurrentProcessId());
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path);
        SetSettingsPath(path);
        LoadSettings();
        ReleaseUiFonts();
        settingsWindow = SettingsWindowState{};
        settingsMode = SettingsModeState{};
        OpenSettingsAt(-1, -1);
        ShowToast(L"", GetTickCount() - 5000);  // no toast left over
    }
    void TearDown() override
    {
        CloseSettings();
        ReleaseUiFonts();
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path);
        SetSettingsPath("");
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "", false);
        for (const char* name : railVariables)
            SetEnvironmentVariableA(name, nullptr);
    }

    void Frame(float x, float y, bool down, bool escape = false)
    {
        device.calls.clear();
        DrawSettingsWindow(&device, frames.Next(x, y, down, escape), GetTickCount());
    }
    // A press and release at one point, starting from the button up.
    void Click(float x, float y)
    {
        Frame(x, y, false);
        Frame(x, y, true);
        Frame(x, y, false);
    }
    std::string FileValue(const char* key) { return IniFileValue(path, "Settings", key); }
    // The toast raised last: frames in a slow emulator may outlast its second on screen.
    static std::string ToastText() { return Utf8(LastToastText()); }
    // What was drawn with a font, its measurements (for fitting the texts) left out.
    std::vector<TextCall> TextsOf(ID3DXFont* font) { return DrawnTexts(font); }
    void ClearTexts()
    {
        for (ID3DXFont* font : {uiFonts.title, uiFonts.label, uiFonts.value})
            if (font)
                static_cast<RecordingFont*>(font)->textCalls.clear();
    }

    FrameHookStandIn frameHook;  // the window opens only while the game's frames reach the plug-in
    RecordingFontFactory factory;
    RecordingDevice device;
    // Carries the button and key state from one Frame call to the next, so the order of the frames
    // in a test is part of its input.
    InputFrames frames;
    char path[MAX_PATH];
};

TEST(SettingsLayoutMeasures, PanelFollowsRailColumnsAndScale)
{
    // The width is s * (rail + 2 * 314 * colFactor + 12 + 14), with a rail of 234 expanded or 86
    // collapsed: 234 + 628 + 26 = 888, and 86 + 628 + 26 = 740. The height stays at 463 for three
    // or six rail rows; nine add three rows of 51, giving 616.
    const struct Case {
        float s;
        bool collapsed;
        float colFactor;
        int railRows;
        float width, height;
    } cases[] = {
        {1.0f, false, 1.0f, 6, 888.0f, 463.0f},    {1.0f, true, 1.0f, 6, 740.0f, 463.0f},
        {1.0f, false, 0.9f, 6, 825.2f, 463.0f},    {1.0f, false, 1.0f, 3, 888.0f, 463.0f},
        {1.0f, false, 1.0f, 9, 888.0f, 616.0f},    {2.0f, false, 1.0f, 6, 1776.0f, 926.0f},
        {0.65f, true, 0.76f, 6, 0.65f * (2 * 314 * 0.76f + 12 + 86 + 14), 0.65f * 463.0f},
    };
    for (const Case& c : cases) {
        const SettingsLayout layout = ComputeSettingsLayout(c.s, c.collapsed, c.colFactor, c.railRows);
        EXPECT_NEAR(layout.panelWidth, c.width, 0.01f) << c.s << " " << c.collapsed << " " << c.colFactor;
        EXPECT_NEAR(layout.panelHeight, c.height, 0.01f) << c.railRows;
    }
    // The scale is the viewport height over 1080, held between 0.65 and 3.5: 600 would give 0.56
    // and 4320 would give 4.
    EXPECT_FLOAT_EQ(ComputeUiScale(1080.0f), 1.0f);
    EXPECT_FLOAT_EQ(ComputeUiScale(600.0f), 0.65f);
    EXPECT_FLOAT_EQ(ComputeUiScale(4320.0f), 3.5f);
}

TEST(SettingsSliderValues, ConversionsBothWays)
{
    EXPECT_EQ(RowsFromSliderValue(1.0f), 22);
    EXPECT_EQ(RowsFromSliderValue(0.0f), 8);
    EXPECT_EQ(RowsFromSliderValue(RowsToSliderValue(14)), 14);
    EXPECT_FLOAT_EQ(ScaleFromSliderValue(0.5f), 1.075f);
    EXPECT_FLOAT_EQ(OpacityFromSliderValue(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(OpacityToSliderValue(0.75f), 0.5f);
    wchar_t text[32];
    FormatPercent(ScaleFromSliderValue(0.5f), text, 32);
    EXPECT_EQ(Utf8(text), "108%");
    FormatPercent(0.9f, text, 32);
    EXPECT_EQ(Utf8(text), "90%");
}

TEST_F(SettingsWindow, FirstPlacedInTheMiddleWithTheColumnFactorOfTheFamily)
{
    Frame(0, 0, false);
    EXPECT_FLOAT_EQ(settingsWindow.x, panelX);
    EXPECT_FLOAT_EQ(settingsWindow.y, panelY);
    EXPECT_TRUE(IsInputHeldBy(settingsHolder));
    EXPECT_EQ(ReadByte(game::controlsFrozenByte), 1);

    const struct Case {
        const char* value;  // nullptr: absent
        float width;
    } cases[] = {{"1200", 888.0f}, {"900", 825.2f}, {nullptr, 888.0f}, {"abc", 888.0f}};
    for (const Case& c : cases) {
        SetEnvironmentVariableA("ZAVRIN_COL_FACTOR", c.value);
        settingsWindow.x = -1;
        Frame(0, 0, false);
        const DrawBounds panel = BoundsOf(RecordedFans(device).at(1));
        EXPECT_NEAR(panel.right - panel.left, c.width, 0.01f) << (c.value ? c.value : "absent");
        EXPECT_NEAR(settingsWindow.x, (1920.0f - c.width) / 2.0f, 0.01f);
    }
}

TEST_F(SettingsWindow, TitleBarMovesThePanelAndItsPressIsNoClick)
{
    Frame(760.0f, 320.0f, false);
    // The press lies over the title bar and above "Modern TAB": it moves, it does not toggle.
    Frame(760.0f, 320.0f, true);
    // The press is 244 right of and 11.5 below the panel's corner. That offset is kept during the
    // move, so the corner travels exactly as far as the mouse: 100 right and 80 down.
    EXPECT_TRUE(settingsWindow.dragging);
    Frame(860.0f, 400.0f, true);
    EXPECT_FLOAT_EQ(settingsWindow.x, panelX + 100.0f);
    EXPECT_FLOAT_EQ(settingsWindow.y, panelY + 80.0f);
    Frame(860.0f, 400.0f, false);
    EXPECT_FALSE(settingsWindow.dragging);
    EXPECT_TRUE(settings.enabled);
    Frame(900.0f, 450.0f, false);
    EXPECT_FLOAT_EQ(settingsWindow.x, panelX + 100.0f) << "a released button moves nothing";

    // Dragged far past the right edge of a 1280 x 720 viewport it stops 4 pixels inside.
    device.viewport.Width = 1280;
    device.viewport.Height = 720;
    settingsWindow.x = 200;
    settingsWindow.y = 100;
    // At this height the scale is 720 / 1080, so the grab lies 50 right of and 10 below the
    // corner, still on the title bar.
    Frame(250.0f, 110.0f, true);
    Frame(5000.0f, -300.0f, true);
    // The scaled panel is 592 wide, so x stops at 1280 - 592 - 4 = 684. The mouse above the screen
    // pushes y to its own limit of 4.
    EXPECT_FLOAT_EQ(settingsWindow.x, 1280.0f - 888.0f * (720.0f / 1080.0f) - 4.0f);
    EXPECT_FLOAT_EQ(settingsWindow.y, 4.0f);
}

// GetEnvironmentVariableA returns 0 both for a missing variable and for an empty one, so both read
// as "(absent)" here.
std::string Variable(const char* name)
{
    char value[32] = {};
    return GetEnvironmentVariableA(name, value, sizeof value) ? value : "(absent)";
}

TEST_F(SettingsWindow, EdgesResizeThePanelAndCollapseTheRailForTheFamily)
{
    const float y = 500.0f;
    Frame(1402.0f, y, false);
    Frame(1402.0f, y, true);  // the right edge, 2 pixels in
    // The right edge was at 1404, so the width asked for is 688. With the rail expanded the
    // columns would get (688 - 234 - 26) / 628 = 0.68, which is under the limit.
    Frame(1202.0f, y, true);  // 200 narrower: below 0.82 of the columns, the rail collapses
    EXPECT_EQ(Variable("ZAVRIN_RAIL_COLLAPSED"), "1");
    const DrawBounds narrowed = BoundsOf(RecordedFans(device).at(1));
    EXPECT_NEAR(narrowed.right - narrowed.left, 688.0f, 0.5f) << "the frame draws the new width at once";
    // With the rail collapsed the same width leaves (688 - 86 - 26) / 628 = 0.917 for the columns.
    // Storing whole thousandths loses a fraction of a pixel, hence the tolerance of half a pixel
    // in the width checks.
    EXPECT_EQ(Variable("ZAVRIN_COL_FACTOR"), "917");
    EXPECT_FLOAT_EQ(settingsWindow.x, panelX);
    EXPECT_FALSE(settingsWindow.dragging);
    Frame(1202.0f, y, false);

    // The left edge moves the panel's corner with the mouse; the right edge stays put.
    const float right = settingsWindow.x + 688.0f;
    Frame(panelX + 1.0f, y, true);
    Frame(panelX - 99.0f, y, true);
    Frame(panelX - 99.0f, y, false);
    EXPECT_NEAR(settingsWindow.x, panelX - 100.0f, 0.5f);
    const DrawBounds widened = BoundsOf(RecordedFans(device).at(1));
    EXPECT_NEAR(widened.right, right, 0.5f);
    // An expanded rail would leave (788 - 234 - 26) / 628 = 0.84 for the columns, already above
    // the 0.82 that collapsed it. Opening needs more than that, so a drag around the limit does
    // not flip the rail back and forth.
    EXPECT_EQ(Variable("ZAVRIN_RAIL_COLLAPSED"), "1") << "788 is still inside the band that keeps it collapsed";
    EXPECT_TRUE(settings.enabled) << "no press of a resize reaches a control";
}

TEST_F(SettingsWindow, CloseCrossCloseButtonAndEscapeLeaveTheMode)
{
    const std::function<void()> closers[] = {
        [this] { Click(panelX + 888.0f - 21.0f, panelY + 24.0f); },  // the cross
        [this] { Click(rightColumn + 100.0f, RowCentreY(6)); },       // "Close"
        [this] { Frame(100.0f, 100.0f, false, true); },               // Escape
    };
    for (size_t i = 0; i < std::size(closers); ++i) {
        OpenSettingsAt(-1, -1);
        ASSERT_EQ(ReadByte(game::controlsFrozenByte), 1);
        settingsWindow.x = panelX;
        settingsWindow.y = panelY;
        closers[i]();
        EXPECT_FALSE(settingsMode.open) << "closer " << i;
        EXPECT_FALSE(settingsWindow.dragging) << "closer " << i;
        EXPECT_FALSE(IsInputHeldBy(settingsHolder)) << "closer " << i;
        EXPECT_EQ(ReadByte(game::controlsFrozenByte), 0) << "closer " << i;
        EXPECT_FLOAT_EQ(settingsWindow.x, panelX) << "the close area starts no move";
    }
}

TEST_F(SettingsWindow, EveryControlEditsItsSettingAndTheFile)
{
    const struct Case {
        const char* what;
        float x, y;
        std::function<void()> before;
        std::function<bool()> applied;
        const char* key;
        const char* fileValue;
    } cases[] = {
        {"Modern TAB", leftColumn + 150, RowCentreY(0), [] {}, [] { return !settings.enabled; }, "enabled", "0"},
        {"Show FPS", leftColumn + 150, RowCentreY(1), [] {}, [] { return !settings.showFps; }, "showFps", "0"},
        // Round the four columns, each in its own direction: ID, Score high to low, Name, Ping.
        {"Sort Order Ping high to low -> ID", leftColumn + 150, RowCentreY(2),
         [] {
             settings.sort = Ping;
             settings.sortDescending = true;
             SaveSettings();
         },
         [] { return settings.sort == Id && !settings.sortDescending; }, "sortDescending", "(absent)"},
        {"Sort Order ID -> Score", leftColumn + 150, RowCentreY(2), [] {},
         [] { return settings.sort == Score && settings.sortDescending; }, "sort", "score"},
        {"Sort Order Score -> Name", leftColumn + 150, RowCentreY(2), [] {},
         [] { return settings.sort == Name && !settings.sortDescending; }, "sort", "name"},
        {"Sort Order Name -> Ping", leftColumn + 150, RowCentreY(2), [] {},
         [] { return settings.sort == Ping && !settings.sortDescending; }, "sort", "ping"},
        {"Sort Order Ping -> ID", leftColumn + 150, RowCentreY(2), [] {}, [] { return settings.sort == Id; }, "sort",
         "id"},
        {"Player Color 0 -> 1", leftColumn + 150, RowCentreY(3), [] { settings.playerColor = Dot; },
         [] { return settings.playerColor == Text; }, "playerColor", "text"},
        {"Player Color 1 -> 2", leftColumn + 150, RowCentreY(3), [] {}, [] { return settings.playerColor == None; },
         "playerColor", "none"},
        {"Player Color 2 -> 0", leftColumn + 150, RowCentreY(3), [] {}, [] { return settings.playerColor == Dot; },
         "playerColor", "dot"},
        {"Friends First", leftColumn + 150, RowCentreY(4), [] {}, [] { return !settings.friendsFirst; },
         "friendsFirst", "0"},
        {"Readable Colors", leftColumn + 150, RowCentreY(5), [] {}, [] { return !settings.readableColors; },
         "readableColors", "0"},
        {"Visible Rows far right", rightColumn + 314, RowCentreY(0), [] {}, [] { return settings.maxRows == 22; },
         "maxRows", "22"},
        {"Visible Rows far left", trackLeft, RowCentreY(0), [] {}, [] { return settings.maxRows == 8; },
         "maxRows", "8"},
        {"TAB Scale at the middle", trackMiddle, RowCentreY(1), [] {},
         [] { return settings.scale == 1.075f; }, "scale", "1.08"},
        {"Opacity far right", rightColumn + 314, RowCentreY(2), [] {}, [] { return settings.opacity == 1.0f; },
         "opacity", "1.00"},
        {"Friend Alerts, under the sliders", rightColumn + 150, RowCentreY(3), [] {},
         [] { return !settings.friendAlerts; }, "friendAlerts", "0"},
    };
    for (const Case& c : cases) {
        c.before();
        Click(c.x, c.y);
        EXPECT_TRUE(c.applied()) << c.what;
        EXPECT_EQ(FileValue(c.key), c.fileValue) << c.what;
        EXPECT_TRUE(settingsMode.open) << c.what;
    }
    CloseSettings();
    EXPECT_EQ(ToastText(), "Saved");
}

TEST_F(SettingsWindow, SliderDragWritesOncePerChangedValueAndShowsTheValueAFrameLate)
{
    const float y = RowCentreY(1);
    Frame(trackMiddle, y, false);
    Frame(trackMiddle, y, true);
    EXPECT_FLOAT_EQ(settings.scale, 1.075f);
    // Held open without sharing from here, the file refuses every write.
    HANDLE lock = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Held still: the slider answers every frame, but nothing changed and nothing is written.
    for (int i = 0; i < 3; ++i)
        Frame(trackMiddle, y, true);
    ClearTexts();
    Frame(trackMiddle, y, true);
    bool shown = false;
    for (const TextCall& call : TextsOf(uiFonts.value))
        shown = shown || call.text == "108%";
    EXPECT_TRUE(shown);
    CloseSettings();
    EXPECT_EQ(ToastText(), "Saved") << "the held frames wrote nothing to the locked file";

    // Moving on changes the value: the locked file refuses it, and the toast says so.
    settingsMode.open = true;
    Frame(trackMiddle, y, false);
    Frame(trackMiddle, y, true);
    Frame(trackMiddle + 53.0f, y, true);
    EXPECT_GT(settings.scale, 1.075f);
    CloseSettings();
    EXPECT_EQ(ToastText(), "Not saved");
    CloseHandle(lock);
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("scale=1.08"), std::string::npos) << text;
}

// "Language" under the sliders and "Friend Alerts" goes round the languages by their own names, from the one "auto"
// stands for (this process's Windows speaks English); the choice is saved and the window speaks
// it from the frame of the click on; the ‹ chevron steps back. With the fake font's 10-pixel
// letters "Русский" ends 23.5 before the row's right end, so its ‹ is 81.5 further left.
TEST_F(SettingsWindow, LanguageGoesRoundByOwnNamesSpeaksAtOnceAndIsSaved)
{
    if (ResolveLanguage(AutoLanguage) != English)
        GTEST_SKIP() << "this process's Windows speaks another language";
    const auto valueShown = [&](const char* name) {
        for (const TextCall& call : TextsOf(uiFonts.value))
            if (call.text == name)
                return true;
        return false;
    };
    ClearTexts();
    Frame(1000.0f, 600.0f, false);
    ASSERT_TRUE(valueShown("English"));
    Frame(rightColumn + 300.0f, RowCentreY(4), false);
    ClearTexts();
    Frame(rightColumn + 300.0f, RowCentreY(4), true);  // the press
    EXPECT_EQ(settings.language, Russian);
    EXPECT_EQ(FileValue("language"), "ru");
    ASSERT_EQ(TextsOf(uiFonts.title).size(), 1u);
    EXPECT_EQ(TextsOf(uiFonts.title)[0].text, "Settings - Scoreboard (TAB)") << "drawn before the row";
    bool closeInRussian = false;
    for (const TextCall& call : TextsOf(uiFonts.label))
        closeInRussian = closeInRussian || call.text == "Закрыть";
    EXPECT_TRUE(closeInRussian) << "the buttons, drawn after the row, in the frame of the press";
    Frame(rightColumn + 300.0f, RowCentreY(4), false);
    ClearTexts();
    Frame(1000.0f, 600.0f, false);
    ASSERT_EQ(TextsOf(uiFonts.title).size(), 1u);
    EXPECT_EQ(TextsOf(uiFonts.title)[0].text, "Настройки — Scoreboard (TAB)");
    EXPECT_TRUE(valueShown("Русский"));
    EXPECT_TRUE(valueShown("ВНЕШНИЙ ВИД"));
    EXPECT_EQ(ToastText(), "Сохранено");

    const float backChevron = rightColumn + 314.0f - 23.5f - 70.0f - 11.5f;
    Click(backChevron + 1.0f, RowCentreY(4));
    EXPECT_EQ(settings.language, English);
    Click(backChevron + 1.0f, RowCentreY(4));  // "English" is seven letters too
    EXPECT_EQ(settings.language, Turkish) << "back round from the first";
    EXPECT_EQ(FileValue("language"), "tr");
    Click(rightColumn + 300.0f, RowCentreY(4));
    EXPECT_EQ(settings.language, English) << "on round from the last";
    EXPECT_EQ(FileValue("language"), "en");
    CloseSettings();
    EXPECT_EQ(ToastText(), "Saved");
}

// Every setting back to its default; the friends are no setting and stay, nor does the language
// the player chose.
TEST_F(SettingsWindow, ResetRestoresTheDefaultsAndSaysSo)
{
    settings = ScoreboardSettings{false, false, Ping, true, None, 9, 1.3f, 0.6f, false, false, false, Polish};
    ASSERT_TRUE(AddFriend(friendList, "Ann"));
    SaveSettings();
    Click(leftColumn + 100.0f, RowCentreY(6));
    EXPECT_TRUE(settings.enabled);
    EXPECT_TRUE(settings.showFps);
    EXPECT_EQ(settings.sort, Id);
    EXPECT_FALSE(settings.sortDescending);
    EXPECT_EQ(settings.playerColor, Text);
    EXPECT_EQ(settings.maxRows, 14);
    EXPECT_FLOAT_EQ(settings.scale, 1.0f);
    EXPECT_FLOAT_EQ(settings.opacity, 0.9f);
    EXPECT_TRUE(settings.friendsFirst);
    EXPECT_TRUE(settings.readableColors);
    EXPECT_TRUE(settings.friendAlerts);
    EXPECT_EQ(FileValue("maxRows"), "14");
    EXPECT_EQ(FileValue("opacity"), "0.90");
    EXPECT_EQ(FileValue("sortDescending"), "(absent)");
    EXPECT_EQ(FileValue("readableColors"), "1");
    EXPECT_EQ(FileValue("friendAlerts"), "1");
    EXPECT_TRUE(IsFriend(friendList, "Ann"));
    EXPECT_EQ(IniFileValue(path, "Friends", "names"), "Ann");
    EXPECT_EQ(settings.language, Polish);
    EXPECT_EQ(FileValue("language"), "pl");
    CloseSettings();
    EXPECT_EQ(ToastText(), "Zresetowano!");
}

// A settings file that cannot be written (here a folder stands where the file would be; Wine
// run as root writes through a read-only attribute): the change applies, the toast says so.
TEST_F(SettingsWindow, UnwritableFileGivesNotSaved)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // Replaces the path for the settings alone; the fixture's own path still names the file that
    // TearDown deletes.
    SetSettingsPath(folder);
    Click(leftColumn + 150.0f, RowCentreY(0));
    EXPECT_FALSE(settings.enabled) << "the setting still applies for this session";
    EXPECT_TRUE(settingsMode.open);
    CloseSettings();
    EXPECT_EQ(ToastText(), "Not saved");
}

TEST_F(SettingsWindow, TitleFooterAndThePointerDrawnLast)
{
    Frame(1000.0f, 600.0f, false);
    const std::vector<TextCall> titles = TextsOf(uiFonts.title);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].text, "Settings - Scoreboard (TAB)");
    EXPECT_EQ(titles[0].rect.left, 532);
    bool footer = false;
    for (const TextCall& call : TextsOf(uiFonts.value))
        if (call.text == std::string("Auto-saved to .ini | /modtab  /mods | v") + pluginVersion) {
            footer = true;
            EXPECT_EQ(call.rect.left, 750);
            EXPECT_EQ(call.rect.top, 743);  // 308.5 + 463 - 28, truncated
            EXPECT_EQ(call.format, static_cast<DWORD>(DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_CENTER));
        }
    EXPECT_TRUE(footer);

    const std::vector<RecordedDraw> draws = RecordedDraws(device);
    ASSERT_GE(draws.size(), 4u);
    const RecordedDraw& arrow = draws[draws.size() - 4];
    EXPECT_EQ(arrow.type, D3DPT_TRIANGLELIST);
    ASSERT_EQ(arrow.vertices.size(), 3u);
    EXPECT_FLOAT_EQ(arrow.vertices[1].x, 1014.0f);
    EXPECT_FLOAT_EQ(arrow.vertices[2].y, 614.5f);
    EXPECT_EQ(arrow.Color(), 0xFFFFFFFFu);
    for (size_t i = draws.size() - 3; i < draws.size(); ++i)
        EXPECT_EQ(draws[i].Color(), 0xFF0A0A0Eu);
}

// The key messages of an Escape press as the game window's filter sees them.
void NoteEscape()
{
    FilterGameWindowMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    FilterGameWindowMessage(WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001u));
}

// Escape reaches the window through the frame's keys; one pressed before the window opened, even
// in the very frame it opens (say, the press that closed the chat box before "/modtab"), is not
// the window's.
TEST_F(SettingsWindow, AnEscapeFromBeforeTheOpeningDoesNotCloseIt)
{
    CloseSettings();
    TakeFrameInput();  // nothing left over
    NoteEscape();
    ToggleSettingsCommand("");
    device.calls.clear();
    // The input as the frame pass takes it while the window shows.
    DrawSettingsWindow(&device, TakeFrameInput(), GetTickCount());
    EXPECT_TRUE(settingsMode.open);
    EXPECT_FALSE(RecordedDraws(device).empty());

    NoteEscape();
    DrawSettingsWindow(&device, TakeFrameInput(), GetTickCount());
    EXPECT_FALSE(settingsMode.open) << "an Escape while the window is open closes it";
}

// An opening starts afresh at the window's first frame: the corner asked for, nothing moved or
// dragged going on from the last opening.
TEST_F(SettingsWindow, EachOpeningStartsAfreshAtItsFirstFrame)
{
    struct Case {
        float x, y;
        float expectedX, expectedY;
    } cases[] = {{-1, -1, 50, 60}, {100, -5, 50, 60}, {-3, 40, 50, 60}, {10, 12, 10, 12}, {320, 240, 320, 240}};
    for (const Case& c : cases) {
        CloseSettings();
        settingsWindow.x = 50;
        settingsWindow.y = 60;
        settingsWindow.dragging = true;
        settingsWindow.activeSlider = 3;  // a slider dragged when the window closed
        OpenSettingsAt(c.x, c.y);
        Frame(2000, 1000, true);  // the button still held from before
        EXPECT_EQ(settingsWindow.x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(settingsWindow.y, c.expectedY) << c.x << "," << c.y;
        EXPECT_FALSE(settingsWindow.dragging) << "the move let go";
        EXPECT_EQ(settingsWindow.activeSlider, noActiveSlider) << "the slider let go";
        Frame(2000, 1000, false);
    }
}

// The window draws; what it holds of the game is the input owner's (ui/input_capture.h), so no
// frame of it writes the controls.
TEST_F(SettingsWindow, TinyViewportDrawsNothingAndFreezesNothing)
{
    device.viewport.Width = 319;
    WriteByte(game::controlsFrozenByte, 0);
    Frame(10, 10, false);
    EXPECT_TRUE(RecordedDraws(device).empty());
    EXPECT_EQ(ReadByte(game::controlsFrozenByte), 0);
    device.viewport.Width = 1920;
    Frame(10, 10, false);
    EXPECT_EQ(ReadByte(game::controlsFrozenByte), 0) << "not by a frame that draws either";
    device.viewport.Width = 319;
    settingsMode.open = false;
    device.viewport.Width = 1920;
    Frame(10, 10, false);
    EXPECT_TRUE(RecordedDraws(device).empty()) << "closed: nothing";
}

}  // namespace

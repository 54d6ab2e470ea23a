// The settings window and the panel in Russian on a system of code page 1252, and in English on
// one of code page 1251 (ctest unit_code_page_1251), drawn on a real device: each text checked
// is the very characters it should be, pixel for pixel as its font draws them alone in its box,
// and not what the ANSI text call would have made of them on that system ("?" for Cyrillic on
// 1252, Latin-1 letters for a 1251 name read as 1252). The pictures stay in build/out/pictures.
#include "core/ansi_chars.h"
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"
#include "settings_ui/settings_window.h"
#include "ui/palette.h"
#include "ui/toast.h"
#include "support/frame_hook_stand_in.h"
#include "support/player_row_name.h"
#include "support/real_device.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace real_device;

constexpr UINT width = 1920, height = 1080;

// One text as a surface draws it: font, box, flags, colour and what lies under it.
struct DrawnText {
    const char* what;
    ID3DXFont* font;
    const wchar_t* text;
    RECT box;
    DWORD format;
    uint32_t color, background;
};

// The text alone: its background, then the font's own DrawTextW in its box.
Image RenderAlone(IDirect3DDevice9* device, const DrawnText& t)
{
    IDirect3DSurface9* copy = RenderToSurfaceOfSize(device, width, height, [&](IDirect3DDevice9* d) {
        FillRect(d, t.background, 0, 0, static_cast<float>(width), static_cast<float>(height));
        RECT box = t.box;
        t.font->DrawTextW(nullptr, t.text, -1, &box, t.format, t.color);
    });
    Image image = ReadSurface(copy);
    if (copy != nullptr)
        copy->Release();
    return image;
}

bool Differs(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 8)
            return true;
    return false;
}

struct Ink {
    int pixels = 0;      // the reference's ink
    int mismatched = 0;  // pixels of the ink's box that differ from the surface's
};

// The reference's inked box (what differs from its background), widened by a pixel, compared.
Ink CompareInk(const Image& surface, const Image& alone, uint32_t background)
{
    Ink ink;
    const uint32_t bg = background & 0xFFFFFF;
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    for (UINT y = 0; y < alone.height; ++y)
        for (UINT x = 0; x < alone.width; ++x)
            if (Differs(alone.At(x, y), bg)) {
                ++ink.pixels;
                left = std::min<int>(left, x), right = std::max<int>(right, x);
                top = std::min<int>(top, y), bottom = std::max<int>(bottom, y);
            }
    for (int y = std::max(top - 1, 0); y <= std::min(bottom + 1, static_cast<int>(alone.height) - 1); ++y)
        for (int x = std::max(left - 1, 0); x <= std::min(right + 1, static_cast<int>(alone.width) - 1); ++x)
            ink.mismatched += Differs(surface.At(x, y), alone.At(x, y)) ? 1 : 0;
    return ink;
}

// The text is drawn as its font draws it alone (a few edge pixels may blend with the box's
// border).
void ExpectDrawnRight(IDirect3DDevice9* device, const Image& surface, const DrawnText& t)
{
    SCOPED_TRACE(std::string(t.what) + " \"" + Utf8(t.text) + "\"");
    ASSERT_NE(t.font, nullptr);
    const Ink ink = CompareInk(surface, RenderAlone(device, t), t.background);
    ASSERT_GT(ink.pixels, 20) << "the text has ink";
    EXPECT_LE(ink.mismatched, ink.pixels / 50) << "the surface drew these characters";
}

// ... and clearly not as `wrong` would be drawn in its place: the check tells the two apart.
void ExpectNotDrawnAs(IDirect3DDevice9* device, const Image& surface, DrawnText t, const wchar_t* wrong)
{
    SCOPED_TRACE(std::string(t.what) + " not as \"" + Utf8(wrong) + "\"");
    t.text = wrong;
    const Ink ink = CompareInk(surface, RenderAlone(device, t), t.background);
    EXPECT_GT(ink.mismatched, ink.pixels / 4);
}

// What the ANSI text call draws for a text on this system: the text through this code page.
std::wstring ThroughAnsi(const wchar_t* text)
{
    char ansi[256];
    wchar_t back[256];
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    const int units = bytes > 0 ? MultiByteToWideChar(CP_ACP, 0, ansi, -1, back, 256) : 0;
    return units > 0 ? std::wstring(back) : std::wstring();
}

class LanguagePixels : public RealDeviceTest {
protected:
    void SetUp() override
    {
        RealDeviceTest::SetUp();
        ASSERT_TRUE(MakeControlsMemoryUsable());  // no game window: the panel's hook stays out
        settings = ScoreboardSettings{};
        SetSettingsPath("");  // nothing saved from here
        panelState = ScoreboardPanelState{};
        settingsWindow = SettingsWindowState{};
        settingsMode = SettingsModeState{};
        FillServer();
    }
    void TearDown() override
    {
        CloseSettings();
        settings = ScoreboardSettings{};
        panelState = ScoreboardPanelState{};
        ShowToast(L"", GetTickCount() - 5000);
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
        RealDeviceTest::TearDown();
    }

    // The local player and five others; the second may carry a name of the system's code page.
    static void FillServer(const char* secondName = "Player_2")
    {
        for (int32_t i = 0; i < 6; ++i) {
            PlayerRow& row = playerSnapshot.rows[i];
            row = PlayerRow{};
            row.id = i;
            char name[32];
            std::snprintf(name, sizeof name, i == 0 ? "Local_Player" : "Player_%d", static_cast<int>(i));
            SetPlayerRowName(row, i == 2 ? secondName : name);
            row.score = 10 * i;
            row.ping = 40 + i;
            row.color = row.nameColor = 0xFFE0E0E0;
            row.isLocal = i == 0;
        }
        playerSnapshot.rowCount = 6;
    }

    Image DrawSurface(bool window, const char* screenshot)
    {
        IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), width, height, [&](IDirect3DDevice9* d) {
            FrameInput input = {};
            input.mouseX = 20;  // away from everything checked
            input.mouseY = 20;
            if (window)
                DrawSettingsWindow(d, input, GetTickCount());
            else
                DrawScoreboardPanel(d, input, GetTickCount());
        });
        Image image = ReadSurface(copy);
        if (copy != nullptr) {
            SaveSurfacePng(copy, ScreenshotFolder() + screenshot);
            copy->Release();
        }
        return image;
    }

    // The window at 1920 x 1080: at (516, 308.5), its title box from 532 to 1358 and 308 to 356;
    // "Show FPS" from 762 in the second row (top 437.5); the language's value right-aligned from
    // 1233 to 1366 in the fifth row of APPEARANCE (top 590.5), under "Friend Alerts".
    Image DrawWindow(const char* screenshot)
    {
        FrameHookStandIn frames;
        OpenSettingsAt(-1, -1);
        return DrawSurface(true, screenshot);
    }
    DrawnText WindowTitle(const wchar_t* text) const
    {
        return {"the title", uiFonts.title, text, {532, 308, 1358, 356}, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER,
                palette::brightText, palette::windowFill};
    }
    DrawnText ShowFpsLabel(const wchar_t* text) const
    {
        return {"a toggle's label", uiFonts.label, text, {762, 437, 1008, 479}, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER,
                palette::labelText, palette::boxFill};
    }
    DrawnText LanguageValue(const wchar_t* text) const
    {
        return {"the language", uiFonts.value, text, {1233, 590, 1366, 632},
                DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_RIGHT, palette::accentLight, palette::boxFill};
    }

    // The panel at 1920 x 1080 with six rows: the NAME label from 694 to 1104 in the header row
    // (211.2 to 241.2); the pill's text centred in it; a row's name from 708, 14 past the star's
    // slot, row k from 241.2 + 30 k.
    DrawnText NameLabel(const wchar_t* text) const
    {
        return {"the NAME label", scoreboardFonts.caption, text, {694, 211, 1104, 241},
                DT_NOCLIP | DT_SINGLELINE | DT_VCENTER, palette::dimText, palette::headerRowFill};
    }
    DrawnText Pill(const wchar_t* text) const
    {
        const float w = MeasureTextWidth(scoreboardFonts.caption, text) + 22.0f;
        const float x = 600.0f + 720.0f - 16.0f - w;
        return {"the pill", scoreboardFonts.caption, text,
                {static_cast<LONG>(x), 164, static_cast<LONG>(x + w), 190},
                DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_CENTER, palette::brightText, palette::boxFill};
    }
    DrawnText SecondName(const wchar_t* text) const
    {
        const PanelLayout l = ComputePanelLayout(1920, 1080, 1.0f, 6, 14);
        return {"a player's name", scoreboardFonts.row, text, {708, 301, static_cast<LONG>(708 + l.nameWidth - 14), 331},
                DT_NOCLIP | DT_SINGLELINE | DT_VCENTER, 0xFFE0E0E0, palette::boxFill};
    }
};

TEST_F(LanguagePixels, TheSettingsWindowAndThePanelInRussianOnAWesternSystem)
{
    if (GetACP() == 1251)
        GTEST_SKIP() << "the Western system's test";
    settings.language = Russian;
    Image window = DrawWindow("settings_ru_cp1252.png");
    CreateUiFonts(Device(), 1.0f);
    // The ANSI call would have drawn question marks for the Cyrillic letters.
    for (const DrawnText& t : {WindowTitle(L"Настройки — Scoreboard (TAB)"), ShowFpsLabel(L"Показывать FPS"),
                               LanguageValue(L"Русский")}) {
        ExpectDrawnRight(Device(), window, t);
        ExpectNotDrawnAs(Device(), window, t, ThroughAnsi(t.text).c_str());
    }
    CloseSettings();

    const Image panel = DrawSurface(false, "panel_ru_cp1252.png");
    CreateScoreboardFonts(Device(), 1.0f);
    for (const DrawnText& t : {NameLabel(L"НИК"), Pill(L"6 игроков")}) {
        ExpectDrawnRight(Device(), panel, t);
        ExpectNotDrawnAs(Device(), panel, t, ThroughAnsi(t.text).c_str());
    }
}

// A game of Russian players with the interface in English: its texts as in English anywhere, the
// players' Cyrillic names widened from 1251.
class LanguagePixelsInCodePage1251 : public LanguagePixels {};

TEST_F(LanguagePixelsInCodePage1251, TheSettingsWindowAndThePanelInEnglishWithCyrillicNames)
{
    if (GetACP() != 1251)
        GTEST_SKIP() << "run in code page 1251 by ctest unit_code_page_1251";
    settings.language = English;
    const char* yaroslava = "\xDF\xF0\xEE\xF1\xEB\xE0\xE2\xE0";  // "Ярослава" in 1251
    FillServer(yaroslava);
    Image window = DrawWindow("settings_en_cp1251.png");
    CreateUiFonts(Device(), 1.0f);
    for (const DrawnText& t : {WindowTitle(L"Settings - Scoreboard (TAB)"), ShowFpsLabel(L"Show FPS"),
                               LanguageValue(L"English")})
        ExpectDrawnRight(Device(), window, t);
    CloseSettings();

    const Image panel = DrawSurface(false, "panel_en_cp1251.png");
    CreateScoreboardFonts(Device(), 1.0f);
    for (const DrawnText& t : {NameLabel(L"NAME"), Pill(L"6 online")})
        ExpectDrawnRight(Device(), panel, t);
    // The name as 1251 writes it, not as a Western system reads its bytes.
    ExpectDrawnRight(Device(), panel, SecondName(L"Ярослава"));
    ExpectNotDrawnAs(Device(), panel, SecondName(L"Ярослава"), L"ßðîñëàâà");
}

}  // namespace

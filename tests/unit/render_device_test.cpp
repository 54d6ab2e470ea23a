// The drawing toolkit on a real Direct3D 9 device: a small window of our own, the shapes and the
// text drawn as the overlay pass draws them, and the back buffer read back pixel by pixel.
#include "render/d3dx_runtime.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "ui/text_fit.h"
#include "render/typeface.h"
#include "support/real_device.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace real_device;

// Adds nothing to RealDeviceTest; its own name keeps these tests in a suite apart from
// WithoutD3dx, which has the same base but runs only under a flag.
class RenderOnDevice : public RealDeviceTest {};

// The shapes stand far enough apart for a probe to see one of them, except the first two
// rectangles, which overlap on purpose. Most probes come in pairs, one pixel inside an edge and
// one just outside, so a shape that is off by a single pixel fails.
TEST_F(RenderOnDevice, ShapesLandOnTheExpectedPixels)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    Image image = Render(Device(), [&](IDirect3DDevice9* d) {
        FillRect(d, red, 10, 10, 20, 10);
        // Covers x 20..39 while the red one covers 10..29, so x 25 reads the blend over red and x
        // 35 the blend over the black background.
        FillRect(d, ScaleAlpha(blue, 0.5f), 20, 10, 20, 10);           // half over the red one
        // A thickness of 2 is centred on y 40, so it fills rows 39 and 40, and x runs from 10 to
        // 39.
        DrawLine(d, green, 10, 40, 40, 40, 2);
        // The top-left corner's arc has its centre at (110, 20). The probe at (101, 11) is 9 left
        // and 9 up of it, about 12.7 away and so beyond the radius of 10.
        FillRoundRect(d, red, 100, 10, 60, 30, 10);
        // The probe at (189, 29) is 11 left and 11 up of the centre, about 15.6 away, just past
        // the radius of 15 though still inside the circle's bounding box.
        FillCircle(d, green, 200, 40, 15, 32);
        DrawRoundRectOutline(d, blue, 230, 10, 60, 40, 8, 2);
        DrawRectOutline(d, green, 300, 10, 40, 20, 2);
    });
    // The probes index into the image, so a failed read-back has to end the test here.
    ASSERT_EQ(image.width, frameWidth);

    struct Probe {
        UINT x, y;
        // Colour without alpha: At is compared with 24-bit values, so the 0xFF alpha of the
        // drawing colours does not appear here.
        uint32_t expected;
        const char* what;
    } probes[] = {
        {10, 10, 0xFF0000, "rect top-left pixel"},
        {19, 19, 0xFF0000, "rect, last red column and row"},
        {9, 10, black, "left of the rect"},
        {15, 20, black, "below the rect: h 10 covers rows 10..19"},
        {40, 10, black, "right of the blended rect"},
        {10, 39, 0x00FF00, "line, upper half of its thickness"},
        {10, 40, 0x00FF00, "line, lower half"},
        {10, 38, black, "above the line"},
        {10, 41, black, "below the line"},
        {40, 40, black, "line ends flush at x 40"},
        {130, 25, 0xFF0000, "round rect, centre"},
        {130, 10, 0xFF0000, "round rect, top edge"},
        {100, 25, 0xFF0000, "round rect, left edge"},
        {101, 11, black, "round rect, cut corner"},
        {200, 40, 0x00FF00, "circle, centre"},
        {200, 27, 0x00FF00, "circle, near the top"},
        {189, 29, black, "circle, outside the rim"},
        {260, 10, 0x0000FF, "round outline, top edge"},
        {260, 9, 0x0000FF, "round outline, half the thickness outside"},
        {260, 30, black, "round outline, inside"},
        {320, 20, black, "rect outline, inside"},
        {320, 10, 0x00FF00, "rect outline, top edge"},
    };
    // EXPECT rather than ASSERT, so one run reports every wrong pixel. The coordinates are
    // streamed before std::hex and stay decimal; the colour after it prints in hex.
    for (const Probe& p : probes)
        EXPECT_EQ(image.At(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y << std::hex
                                                   << " got " << image.At(p.x, p.y);

    // Alpha 0x80 of blue over red: about half of each.
    uint32_t blended = image.At(25, 15);
    // Source alpha 128 of 255 leaves 255 * 127 / 255 = 127 of the red and adds 128 of blue. The
    // tolerance of 2 allows for a device's rounding.
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 128, 2);
    // Neither colour has any green, so this channel must be exactly 0.
    EXPECT_EQ((blended >> 8) & 0xFF, 0u);
    uint32_t overBlack = image.At(35, 15);
    EXPECT_NEAR(static_cast<int>(overBlack & 0xFF), 128, 2);
}

TEST_F(RenderOnDevice, BothFontSetsAreInterAtTheirSizes)
{
    // Scale 1.0 is what makes the heights in the table below the expected ones.
    CreateBothSets(1.0f);
    EXPECT_TRUE(IsTypefaceRegistered());
    struct Expected {
        const char* name;
        ID3DXFont* font;
        LONG height, weight;
    } fonts[] = {
        {"scoreboardFonts.title", scoreboardFonts.title, 22, 600},     {"scoreboardFonts.row", scoreboardFonts.row, 19, 400},
        {"scoreboardFonts.rowBold", scoreboardFonts.rowBold, 19, 600}, {"scoreboardFonts.caption", scoreboardFonts.caption, 14, 600},
        {"uiFonts.title", uiFonts.title, 24, 600}, {"uiFonts.label", uiFonts.label, 21, 400},
        {"uiFonts.value", uiFonts.value, 17, 400},
    };
    for (const Expected& e : fonts) {
        // ASSERT, because the checks that follow call through the pointer.
        ASSERT_NE(e.font, nullptr) << e.name;
        // The table's weight chooses the expected face name; it is not compared with the weight
        // the font reports.
        bool semiBold = e.weight == FW_SEMIBOLD;
        EXPECT_EQ(FaceOf(e.font), semiBold ? "Inter Semi Bold" : "Inter") << e.name;
        TEXTMETRICA metrics = {};
        ASSERT_TRUE(e.font->GetTextMetricsA(&metrics)) << e.name;
        EXPECT_NEAR(metrics.tmHeight, e.height, 1) << e.name;
        // Weight 600 is the SemiBold face itself (the face name above), asked for by its name at the
        // normal weight: not a Regular or the SemiBold emboldened by the system (which reports 700).
        // Windows reports the face's own 600 here, Wine 400 for a face not flagged bold.
        D3DXFONT_DESCA desc = {};
        ASSERT_EQ(e.font->GetDescA(&desc), D3D_OK) << e.name;
        EXPECT_EQ(desc.Weight, static_cast<UINT>(FW_NORMAL)) << e.name;
        // The bound is "below 700" instead of "equal to 600", so that both 600 and 400 pass and
        // only an emboldened face fails.
        if (semiBold)
            EXPECT_LT(metrics.tmWeight, FW_BOLD) << e.name;
        else
            EXPECT_EQ(metrics.tmWeight, FW_NORMAL) << e.name;
    }
    EXPECT_TRUE(IsSemiBoldTypefaceRegistered());

    // Drawn text lands in its box: left-aligned from the left edge, right-aligned to the right,
    // vertically centred, about as wide as measured.
    const wchar_t* sample = L"Player_42  1520";
    float width = MeasureTextWidth(scoreboardFonts.row, sample);
    // The two samples sit in separate bands, rows 20..59 and 100..139, so the extents taken above
    // and below row 80 hold one text each.
    Image image = Render(Device(), [&](IDirect3DDevice9*) {
        DrawTextLeft(scoreboardFonts.row, sample, 20, 20, 400, 40, 0xFFFFFFFF);
        DrawTextRight(uiFonts.label, sample, 20, 100, 400, 40, 0xFFFFFFFF);
    });
    Extent left = LitExtent(image, 0, 0, frameWidth, 80);
    // Edges mean something only when glyphs were drawn, so a minimum of lit pixels is required
    // before they are judged.
    ASSERT_GT(left.lit, 50);
    EXPECT_NEAR(left.left, 20, 3);
    // Both edges are lit columns, hence the + 1: columns 20 to 29 are 10 pixels wide.
    EXPECT_NEAR(left.right - left.left + 1, width, 4);
    EXPECT_NEAR((left.top + left.bottom) / 2.0, 40, 4) << "centred in 20..60";
    Extent right = LitExtent(image, 0, 80, frameWidth, 160);
    ASSERT_GT(right.lit, 50);
    // The box ends at 20 + 400 = 420, so its last column is 419.
    EXPECT_NEAR(right.right, 419, 3);
    EXPECT_NEAR((right.top + right.bottom) / 2.0, 120, 4);
}

TEST_F(RenderOnDevice, MeasureAndFitFollowRealGlyphWidths)
{
    CreateBothSets(1.0f);
    ASSERT_NE(scoreboardFonts.row, nullptr);
    // Eight equal letters each, so the ratio of the widths is the ratio of the two glyphs. In a
    // fixed-width face both would measure the same.
    float narrow = MeasureTextWidth(scoreboardFonts.row, L"iiiiiiii");
    float wide = MeasureTextWidth(scoreboardFonts.row, L"WWWWWWWW");
    EXPECT_GT(narrow, 0.0f);
    EXPECT_GT(wide, 2.5f * narrow) << "a proportional face";
    // The same word must get narrower from the title at 22 through the row at 19 to the caption at
    // 14, although the caption is semi-bold and the row is not.
    EXPECT_GT(MeasureTextWidth(scoreboardFonts.title, L"Scoreboard"), MeasureTextWidth(scoreboardFonts.row, L"Scoreboard"));
    EXPECT_GT(MeasureTextWidth(scoreboardFonts.row, L"Scoreboard"), MeasureTextWidth(scoreboardFonts.caption, L"Scoreboard"));

    const std::wstring name = L"Alexander_The_Great_of_Grove_Street";
    float full = MeasureTextWidth(scoreboardFonts.row, name.c_str());
    wchar_t out[64];
    // The limit is inclusive: a text exactly as wide as the space is copied whole, without dots.
    FitText(scoreboardFonts.row, name.c_str(), full, FitRule::ellipsis, out, 64);
    EXPECT_EQ(std::wstring(out), name) << "fits exactly";

    // Three quarters, half, and a fixed 60 pixels that leaves room for only a few letters.
    for (float maxWidth : {full * 0.75f, full / 2, 60.0f}) {
        FitText(scoreboardFonts.row, name.c_str(), maxWidth, FitRule::ellipsis, out, 64);
        std::wstring fitted = out;
        // At least one letter must stand before the dots. This also keeps the unsigned subtraction
        // below from wrapping round on a short result.
        ASSERT_GT(fitted.size(), 3u);
        size_t keep = fitted.size() - 3;
        EXPECT_EQ(fitted.substr(keep), L"...");
        EXPECT_EQ(fitted.substr(0, keep), name.substr(0, keep));
        EXPECT_LE(MeasureTextWidth(scoreboardFonts.row, out), maxWidth);
        // One more letter of the name with the dots added must be too wide; otherwise FitText gave
        // up space it could have used.
        std::wstring longer = name.substr(0, keep + 1) + L"...";
        EXPECT_GT(MeasureTextWidth(scoreboardFonts.row, longer.c_str()), maxWidth) << "the longest prefix that fits";
    }
}

TEST_F(RenderOnDevice, FontsComeBackAfterADeviceReset)
{
    CreateBothSets(1.0f);
    ASSERT_NE(scoreboardFonts.row, nullptr);
    // Captures nothing and reads scoreboardFonts.row at each call, so the same lambda draws with
    // the old font before the reset and with the rebuilt one after it.
    auto drawRow = [](IDirect3DDevice9*) { DrawTextLeft(scoreboardFonts.row, L"Reset survivor", 20, 20, 300, 30, 0xFFFFFFFF); };
    ASSERT_GT(LitExtent(Render(Device(), drawRow), 0, 0, frameWidth, 80).lit, 50);

    // What the device-reset chain does before the game resets, then the reset itself.
    ReleaseScoreboardFonts();
    // Both sets have to go before the reset: Direct3D 9 refuses Reset while resources in the
    // default pool, such as those a D3DX font may hold, are still alive.
    ReleaseUiFonts();
    EXPECT_EQ(scoreboardFonts.row, nullptr);
    ASSERT_EQ(Device()->Reset(&real.params), D3D_OK);
    ASSERT_EQ(Device()->TestCooperativeLevel(), D3D_OK);

    // The next frame's create calls rebuild on the reset device.
    CreateBothSets(1.0f);
    ASSERT_NE(scoreboardFonts.row, nullptr);
    ASSERT_NE(uiFonts.label, nullptr);
    // One text from each set, in separate bands, so that a set which failed to come back cannot
    // hide behind the other.
    Image image = Render(Device(), [&](IDirect3DDevice9* d) {
        drawRow(d);
        DrawTextLeft(uiFonts.label, L"Settings", 20, 100, 300, 30, 0xFFFFFFFF);
    });
    EXPECT_GT(LitExtent(image, 0, 0, frameWidth, 80).lit, 50);
    EXPECT_GT(LitExtent(image, 0, 80, frameWidth, 160).lit, 50);
}

// A sample of both font sets for a person to look at: build/out/pictures/text_sample.png.
TEST_F(RenderOnDevice, SavesATextSampleScreenshot)
{
    CreateBothSets(1.0f);
    const uint32_t panel = 0xF0181A22, header = 0xFF232633, text = 0xFFECEEF4, dim = 0xFF9AA0B0,
                   accent = 0xFF4C8DFF, highlight = 0x503C6EDC;
    wchar_t fitted[64];
    // Shortened to 170 pixels beforehand, because the table below draws it as an ordinary name in
    // one of its rows.
    FitText(scoreboardFonts.row, L"A_very_long_player_name_that_never_fits", 170, FitRule::ellipsis, fitted, 64);
    // The surface returned belongs to this test, which releases it after saving.
    IDirect3DSurface9* copy = RenderToSurface(Device(), [&](IDirect3DDevice9* d) {
        FillRect(d, 0xFF3A4A5A, 0, 0, frameWidth, frameHeight);  // something behind the panels
        FillRoundRect(d, panel, 12, 12, 360, 336, 10);
        FillRoundRect(d, header, 12, 12, 360, 44, 10);
        DrawTextLeft(scoreboardFonts.title, L"Scoreboard set: Title 22", 26, 12, 300, 44, text);
        FillCircle(d, accent, 350, 34, 6, 32);
        DrawTextLeft(scoreboardFonts.caption, L"ID   NAME (Caption 14)", 26, 62, 200, 24, dim);
        DrawTextRight(scoreboardFonts.caption, L"SCORE   PING", 26, 62, 330, 24, dim);
        // Columns in drawing order: id, name, score, ping.
        const wchar_t* rows[][4] = {{L"0", L"Local_Player", L"1520", L"12"},
                                    {L"7", L"Carl_Johnson", L"870", L"48"},
                                    {L"12", fitted, L"64", L"131"},
                                    {L"215", L"Ryder", L"0", L"999"}};
        for (int i = 0; i < 4; ++i) {
            // Rows are 30 apart and 30 high, at y 90, 120, 150 and 180, so they touch without
            // overlapping.
            float y = 90.0f + i * 30.0f;
            // Row 1 shows the highlighted style. Its bar is filled before the texts, which would
            // otherwise lie under it.
            ID3DXFont* font = i == 1 ? scoreboardFonts.rowBold : scoreboardFonts.row;
            if (i == 1)
                FillRect(d, highlight, 16, y, 352, 30);
            DrawTextLeft(font, rows[i][0], 26, y, 40, 30, text);
            DrawTextLeft(font, rows[i][1], 66, y, 200, 30, text);
            // Right-aligned boxes share the left edge 26 and differ in width: scores end at 26 +
            // 280 = 306, pings at 26 + 330 = 356, where the caption above them ends too.
            DrawTextRight(font, rows[i][2], 26, y, 280, 30, text);
            DrawTextRight(font, rows[i][3], 26, y, 330, 30, text);
        }
        DrawTextLeft(scoreboardFonts.row, L"Row 19 / RowBold 19 (highlighted)", 26, 216, 340, 30, dim);
        DrawTextInRect(scoreboardFonts.caption, L"FPS 60  -  centred caption", 12, 312, 360, 30, 0x125, dim);
        DrawRoundRectOutline(d, 0x40FFFFFF, 12, 12, 360, 336, 10, 1);

        FillRoundRect(d, panel, 384, 12, 244, 336, 12);
        DrawTextLeft(uiFonts.title, L"UI set: Title 24", 400, 16, 220, 48, text);
        DrawTextLeft(uiFonts.label, L"Label 21: Show FPS", 400, 70, 220, 36, text);
        // A switch in its "on" position: the radius 12 is half the height, which makes the ends
        // round. The knob's centre is 12 from the right end and its radius is 9, leaving a rim of
        // 3.
        FillRoundRect(d, accent, 560, 112, 48, 24, 12);
        FillCircle(d, 0xFFFFFFFF, 596, 124, 9, 24);
        DrawTextLeft(uiFonts.label, L"Row scale", 400, 106, 150, 36, text);
        DrawTextLeft(uiFonts.value, L"Value 17: 1.00x", 400, 150, 220, 30, dim);
        DrawTextRight(uiFonts.value, L"right-aligned 90%", 400, 180, 210, 30, dim);
        DrawTextInRect(uiFonts.value, L"clipped section head that is far too long", 400, 216, 210, 30, 0x24, accent);
        DrawLine(d, 0x40FFFFFF, 400, 250, 612, 250, 1);
        DrawTextLeft(uiFonts.value, L"0123456789 ABC abc _-.,:", 400, 256, 220, 30, text);
    });
    ASSERT_NE(copy, nullptr);
    std::string path = ScreenshotFolder() + "text_sample.png";
    // A picture from an earlier run is removed first, so the check for the file at the end proves
    // that this run wrote it.
    DeleteFileA(path.c_str());
    EXPECT_TRUE(SaveSurfacePng(copy, path)) << path;
    copy->Release();
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

// Run by the "unit_without_d3dx" test with every D3DX 9 runtime disabled (see
// tests/CMakeLists.txt); skipped in the ordinary run.
class WithoutD3dx : public RealDeviceTest {
protected:
    // Decides on the environment flag before any device is made. GTEST_SKIP returns from SetUp, so
    // neither the base set-up nor the test body runs. Only the flag's first character is looked
    // at.
    void SetUp() override
    {
        const char* flag = std::getenv("SCOREBOARD_EXPECT_NO_D3DX");
        if (flag == nullptr || flag[0] != '1')
            GTEST_SKIP() << "needs a run without D3DX";
        RealDeviceTest::SetUp();
    }
};

// Without D3DX the toolkit must degrade quietly: fonts stay null, text calls accept the null fonts
// and draw nothing, and shapes are drawn as usual.
TEST_F(WithoutD3dx, ShapesDrawTextIsSkippedAndThePlugInLoads)
{
    // Checks the run itself: were this DLL present, the null results below would say nothing about
    // the fallback.
    ASSERT_EQ(LoadLibraryA("d3dx9_43.dll"), nullptr) << "this run must have no D3DX";
    EXPECT_EQ(GetCreateFontFunction(), nullptr);

    CreateBothSets(1.0f);
    for (ID3DXFont* font : {scoreboardFonts.title, scoreboardFonts.row, scoreboardFonts.rowBold, scoreboardFonts.caption, uiFonts.title, uiFonts.label, uiFonts.value})
        EXPECT_EQ(font, nullptr);
    // Filled beforehand, so that the empty result shows FitText wrote to the buffer instead of
    // leaving it alone.
    wchar_t out[32] = L"stale";
    FitText(scoreboardFonts.row, L"Player", 100, FitRule::ellipsis, out, 32);
    EXPECT_EQ(std::wstring(out), L"");
    EXPECT_EQ(MeasureTextWidth(scoreboardFonts.row, L"Player"), 0.0f);

    // Both texts are white and lie over the red shape, whose centre (10 + 30, 10 + 15) is the
    // pixel read below.
    Image image = Render(Device(), [](IDirect3DDevice9* d) {
        FillRoundRect(d, 0xFFFF0000, 10, 10, 60, 30, 8);
        DrawTextLeft(scoreboardFonts.row, L"no font", 10, 10, 60, 30, 0xFFFFFFFF);
        DrawTextInRect(uiFonts.label, L"no font", 10, 10, 60, 30, 0x125, 0xFFFFFFFF);
    });
    ASSERT_EQ(image.width, frameWidth);
    EXPECT_EQ(image.At(40, 25), 0xFF0000u);

    // The plug-in itself loads without any D3DX runtime, and unloads.
    HMODULE plugin = LoadLibraryA((ExeFolder() + "Scoreboard.asi").c_str());
    // A DLL missing from the import table's needs would make the load fail here, and the error
    // code is printed with the failure.
    ASSERT_NE(plugin, nullptr) << "error " << GetLastError();
    EXPECT_TRUE(FreeLibrary(plugin));
}

}  // namespace

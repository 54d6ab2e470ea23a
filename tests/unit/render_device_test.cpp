// The drawing toolkit on a real Direct3D 9 device: a small window of our own, the shapes and the
// text drawn as the overlay pass draws them, and the back buffer read back pixel by pixel.
#include "render/d3dx_runtime.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "render/typeface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT frameWidth = 640;
constexpr UINT frameHeight = 360;
constexpr uint32_t black = 0x000000;

struct Image {
    UINT width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(UINT x, UINT y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

// The lit area of a region: pixels brighter than the background.
struct Extent {
    int lit = 0;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};

Extent LitExtent(const Image& image, UINT x0, UINT y0, UINT x1, UINT y1)
{
    Extent e;
    for (UINT y = y0; y < y1; ++y) {
        for (UINT x = x0; x < x1; ++x) {
            if (image.At(x, y) == black)
                continue;
            ++e.lit;
            e.left = std::min<int>(e.left, x);
            e.right = std::max<int>(e.right, x);
            e.top = std::min<int>(e.top, y);
            e.bottom = std::max<int>(e.bottom, y);
        }
    }
    return e;
}

// The states the frame hook's overlay pass sets before anything of the toolkit draws.
void ApplyOverlayStates(IDirect3DDevice9* device)
{
    device->SetPixelShader(nullptr);
    device->SetVertexShader(nullptr);
    const std::pair<D3DRENDERSTATETYPE, DWORD> states[] = {
        {D3DRS_ZENABLE, D3DZB_FALSE}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, TRUE},
        {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
        {D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_SCISSORTESTENABLE, FALSE}, {D3DRS_STENCILENABLE, FALSE},
        {D3DRS_FOGENABLE, FALSE}, {D3DRS_LIGHTING, FALSE}, {D3DRS_CULLMODE, D3DCULL_NONE},
        {D3DRS_FILLMODE, D3DFILL_SOLID}, {D3DRS_BLENDOP, D3DBLENDOP_ADD}, {D3DRS_SEPARATEALPHABLENDENABLE, FALSE},
        {D3DRS_SRGBWRITEENABLE, FALSE}, {D3DRS_COLORWRITEENABLE, 0xF},
    };
    for (const auto& state : states)
        device->SetRenderState(state.first, state.second);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

// A window and a HAL device with software vertex processing, as the game runs windowed.
struct RealDevice {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS params = {};
    std::string failure;  // what went wrong in Create

    bool Create()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "ScoreboardRenderTest";
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, windowClass.lpszClassName, "render test", WS_POPUP | WS_VISIBLE, 0, 0,
                                 frameWidth, frameHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
        if (window == nullptr)
            return Fail("CreateWindowExA", GetLastError());
        d3d = Direct3DCreate9(D3D_SDK_VERSION);
        if (d3d == nullptr)
            return Fail("Direct3DCreate9", 0);
        params.Windowed = TRUE;
        params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        params.BackBufferFormat = D3DFMT_X8R8G8B8;
        params.BackBufferWidth = frameWidth;
        params.BackBufferHeight = frameHeight;
        params.BackBufferCount = 1;
        params.hDeviceWindow = window;
        params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
        HRESULT result = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device);
        return SUCCEEDED(result) || Fail("CreateDevice", static_cast<DWORD>(result));
    }
    bool Fail(const char* step, DWORD code)
    {
        char text[96];
        std::snprintf(text, sizeof text, "%s failed (0x%08lX)", step, static_cast<unsigned long>(code));
        failure = text;
        return false;
    }
    void Destroy()
    {
        if (device != nullptr)
            device->Release();
        if (d3d != nullptr)
            d3d->Release();
        if (window != nullptr)
            DestroyWindow(window);
        *this = RealDevice{};
    }
};

// The render target copied into system memory; the caller releases it.
IDirect3DSurface9* CopyRenderTarget(IDirect3DDevice9* device)
{
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    if (FAILED(device->GetRenderTarget(0, &target)))
        return nullptr;
    D3DSURFACE_DESC desc;
    target->GetDesc(&desc);
    if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                      nullptr)) &&
        FAILED(device->GetRenderTargetData(target, copy))) {
        copy->Release();
        copy = nullptr;
    }
    target->Release();
    return copy;
}

Image ReadSurface(IDirect3DSurface9* surface)
{
    Image image;
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (surface == nullptr || FAILED(surface->GetDesc(&desc)) ||
        FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return image;
    image.width = desc.Width;
    image.height = desc.Height;
    image.pixels.resize(desc.Width * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(&image.pixels[y * desc.Width], static_cast<const char*>(locked.pBits) + y * locked.Pitch,
                    desc.Width * 4);
    surface->UnlockRect();
    return image;
}

// One overlay frame on a black target; returns the target's copy in system memory.
IDirect3DSurface9* RenderToSurface(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    ApplyOverlayStates(device);
    draw(device);
    device->EndScene();
    return CopyRenderTarget(device);
}

Image Render(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw)
{
    IDirect3DSurface9* copy = RenderToSurface(device, draw);
    Image image = ReadSurface(copy);
    if (copy != nullptr)
        copy->Release();
    return image;
}

std::string ExeFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// Screenshots go to $SCOREBOARD_OUT, else build/out beside build/bin.
std::string ScreenshotFolder()
{
    const char* out = std::getenv("SCOREBOARD_OUT");
    std::string folder = out != nullptr && out[0] != '\0' ? std::string(out) + "\\" : ExeFolder() + "..\\out\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// D3DX's PNG writer, test code only, looked up like the plug-in looks up its fonts.
bool SaveSurfacePng(IDirect3DSurface9* surface, const std::string& path)
{
    using SaveFunction = HRESULT(WINAPI*)(const char*, D3DXIMAGE_FILEFORMAT, IDirect3DSurface9*, const PALETTEENTRY*,
                                          const RECT*);
    HMODULE d3dx = LoadLibraryA("d3dx9_43.dll");
    auto save = d3dx != nullptr ? reinterpret_cast<SaveFunction>(GetProcAddress(d3dx, "D3DXSaveSurfaceToFileA"))
                                : nullptr;
    return save != nullptr && SUCCEEDED(save(path.c_str(), D3DXIFF_PNG, surface, nullptr, nullptr));
}

std::string FaceOf(ID3DXFont* font)
{
    char face[LF_FACESIZE] = {};
    HDC dc = font->GetDC();
    if (dc != nullptr)
        GetTextFaceA(dc, LF_FACESIZE, face);
    return face;
}

class RealDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        UseAddFontFunction(AddFontMemResourceEx);
        ForgetCreateFontFunction();
        created = real.Create();
    }
    static void TearDownTestSuite()
    {
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
        real.Destroy();
    }
    void SetUp() override
    {
        ASSERT_TRUE(created) << real.failure;
        ForgetCreateFontFunction();
    }
    IDirect3DDevice9* Device() const { return real.device; }
    void CreateBothSets(float scale)
    {
        CreateScoreboardFonts(Device(), scale);
        CreateUiFonts(Device(), scale);
    }

    static RealDevice real;
    static bool created;
};

RealDevice RealDeviceTest::real;
bool RealDeviceTest::created;

class RenderOnDevice : public RealDeviceTest {};

TEST_F(RenderOnDevice, ShapesLandOnTheExpectedPixels)
{
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    Image image = Render(Device(), [&](IDirect3DDevice9* d) {
        FillRect(d, red, 10, 10, 20, 10);
        FillRect(d, ScaleAlpha(blue, 0.5f), 20, 10, 20, 10);           // half over the red one
        DrawLine(d, green, 10, 40, 40, 40, 2);
        FillRoundRect(d, red, 100, 10, 60, 30, 10);
        FillCircle(d, green, 200, 40, 15, 32);
        DrawRoundRectOutline(d, blue, 230, 10, 60, 40, 8, 2);
        DrawRectOutline(d, green, 300, 10, 40, 20, 2);
    });
    ASSERT_EQ(image.width, frameWidth);

    struct Probe {
        UINT x, y;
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
    for (const Probe& p : probes)
        EXPECT_EQ(image.At(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y << std::hex
                                                   << " got " << image.At(p.x, p.y);

    // Alpha 0x80 of blue over red: about half of each.
    uint32_t blended = image.At(25, 15);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xFF), 127, 2);
    EXPECT_NEAR(static_cast<int>(blended & 0xFF), 128, 2);
    EXPECT_EQ((blended >> 8) & 0xFF, 0u);
    uint32_t overBlack = image.At(35, 15);
    EXPECT_NEAR(static_cast<int>(overBlack & 0xFF), 128, 2);
}

TEST_F(RenderOnDevice, BothFontSetsAreInterAtTheirSizes)
{
    CreateBothSets(1.0f);
    EXPECT_TRUE(IsTypefaceRegistered());
    struct Expected {
        const char* name;
        ID3DXFont* font;
        LONG height, weight;
    } fonts[] = {
        {"TitleFont", TitleFont, 22, 600},     {"RowFont", RowFont, 19, 400},
        {"RowBoldFont", RowBoldFont, 19, 600}, {"CaptionFont", CaptionFont, 14, 600},
        {"UiTitleFont", UiTitleFont, 24, 600}, {"UiLabelFont", UiLabelFont, 21, 400},
        {"UiValueFont", UiValueFont, 17, 400},
    };
    for (const Expected& e : fonts) {
        ASSERT_NE(e.font, nullptr) << e.name;
        EXPECT_EQ(FaceOf(e.font), "Inter") << e.name;
        TEXTMETRICA metrics = {};
        ASSERT_TRUE(e.font->GetTextMetricsA(&metrics)) << e.name;
        EXPECT_NEAR(metrics.tmHeight, e.height, 1) << e.name;
        D3DXFONT_DESCA desc = {};
        ASSERT_EQ(e.font->GetDescA(&desc), D3D_OK) << e.name;
        EXPECT_EQ(desc.Weight, static_cast<UINT>(e.weight)) << e.name;
        // The typeface has one regular face: heavier weights come out emboldened, regular stays.
        if (e.weight == FW_NORMAL)
            EXPECT_EQ(metrics.tmWeight, FW_NORMAL) << e.name;
        else
            EXPECT_GT(metrics.tmWeight, FW_NORMAL) << e.name;
    }

    // Drawn text lands in its box: left-aligned from the left edge, right-aligned to the right,
    // vertically centred, about as wide as measured.
    const char* sample = "Player_42  1520";
    float width = MeasureTextWidth(RowFont, sample);
    Image image = Render(Device(), [&](IDirect3DDevice9*) {
        DrawTextLeft(RowFont, sample, 20, 20, 400, 40, 0xFFFFFFFF);
        DrawTextRight(UiLabelFont, sample, 20, 100, 400, 40, 0xFFFFFFFF);
    });
    Extent left = LitExtent(image, 0, 0, frameWidth, 80);
    ASSERT_GT(left.lit, 50);
    EXPECT_NEAR(left.left, 20, 3);
    EXPECT_NEAR(left.right - left.left + 1, width, 4);
    EXPECT_NEAR((left.top + left.bottom) / 2.0, 40, 4) << "centred in 20..60";
    Extent right = LitExtent(image, 0, 80, frameWidth, 160);
    ASSERT_GT(right.lit, 50);
    EXPECT_NEAR(right.right, 419, 3);
    EXPECT_NEAR((right.top + right.bottom) / 2.0, 120, 4);
}

TEST_F(RenderOnDevice, MeasureAndFitFollowRealGlyphWidths)
{
    CreateBothSets(1.0f);
    ASSERT_NE(RowFont, nullptr);
    float narrow = MeasureTextWidth(RowFont, "iiiiiiii");
    float wide = MeasureTextWidth(RowFont, "WWWWWWWW");
    EXPECT_GT(narrow, 0.0f);
    EXPECT_GT(wide, 2.5f * narrow) << "a proportional face";
    EXPECT_GT(MeasureTextWidth(TitleFont, "Scoreboard"), MeasureTextWidth(RowFont, "Scoreboard"));
    EXPECT_GT(MeasureTextWidth(RowFont, "Scoreboard"), MeasureTextWidth(CaptionFont, "Scoreboard"));

    const std::string name = "Alexander_The_Great_of_Grove_Street";
    float full = MeasureTextWidth(RowFont, name.c_str());
    char out[64];
    FitTextToWidth(RowFont, name.c_str(), full, out, sizeof out);
    EXPECT_EQ(std::string(out), name) << "fits exactly";

    for (float maxWidth : {full * 0.75f, full / 2, 60.0f}) {
        FitTextToWidth(RowFont, name.c_str(), maxWidth, out, sizeof out);
        std::string fitted = out;
        ASSERT_GT(fitted.size(), 3u);
        size_t keep = fitted.size() - 3;
        EXPECT_EQ(fitted.substr(keep), "...");
        EXPECT_EQ(fitted.substr(0, keep), name.substr(0, keep));
        EXPECT_LE(MeasureTextWidth(RowFont, out), maxWidth);
        std::string longer = name.substr(0, keep + 1) + "...";
        EXPECT_GT(MeasureTextWidth(RowFont, longer.c_str()), maxWidth) << "the longest prefix that fits";
    }
}

TEST_F(RenderOnDevice, FontsComeBackAfterADeviceReset)
{
    CreateBothSets(1.0f);
    ASSERT_NE(RowFont, nullptr);
    auto drawRow = [](IDirect3DDevice9*) { DrawTextLeft(RowFont, "Reset survivor", 20, 20, 300, 30, 0xFFFFFFFF); };
    ASSERT_GT(LitExtent(Render(Device(), drawRow), 0, 0, frameWidth, 80).lit, 50);

    // What the device-reset chain does before the game resets, then the reset itself.
    ReleaseScoreboardFonts();
    ReleaseUiFonts();
    EXPECT_EQ(RowFont, nullptr);
    ASSERT_EQ(Device()->Reset(&real.params), D3D_OK);
    ASSERT_EQ(Device()->TestCooperativeLevel(), D3D_OK);

    // The next frame's create calls rebuild on the reset device.
    CreateBothSets(1.0f);
    ASSERT_NE(RowFont, nullptr);
    ASSERT_NE(UiLabelFont, nullptr);
    Image image = Render(Device(), [&](IDirect3DDevice9* d) {
        drawRow(d);
        DrawTextLeft(UiLabelFont, "Settings", 20, 100, 300, 30, 0xFFFFFFFF);
    });
    EXPECT_GT(LitExtent(image, 0, 0, frameWidth, 80).lit, 50);
    EXPECT_GT(LitExtent(image, 0, 80, frameWidth, 160).lit, 50);
}

// A sample of both font sets for a person to look at: build/out/text_sample.png.
TEST_F(RenderOnDevice, SavesATextSampleScreenshot)
{
    CreateBothSets(1.0f);
    const uint32_t panel = 0xF0181A22, header = 0xFF232633, text = 0xFFECEEF4, dim = 0xFF9AA0B0,
                   accent = 0xFF4C8DFF, highlight = 0x503C6EDC;
    char fitted[64];
    FitTextToWidth(RowFont, "A_very_long_player_name_that_never_fits", 170, fitted, sizeof fitted);
    IDirect3DSurface9* copy = RenderToSurface(Device(), [&](IDirect3DDevice9* d) {
        FillRect(d, 0xFF3A4A5A, 0, 0, frameWidth, frameHeight);  // something behind the panels
        FillRoundRect(d, panel, 12, 12, 360, 336, 10);
        FillRoundRect(d, header, 12, 12, 360, 44, 10);
        DrawTextLeft(TitleFont, "Scoreboard set: Title 22", 26, 12, 300, 44, text);
        FillCircle(d, accent, 350, 34, 6, 32);
        DrawTextLeft(CaptionFont, "ID   NAME (Caption 14)", 26, 62, 200, 24, dim);
        DrawTextRight(CaptionFont, "SCORE   PING", 26, 62, 330, 24, dim);
        const char* rows[][4] = {{"0", "Local_Player", "1520", "12"},
                                 {"7", "Carl_Johnson", "870", "48"},
                                 {"12", fitted, "64", "131"},
                                 {"215", "Ryder", "0", "999"}};
        for (int i = 0; i < 4; ++i) {
            float y = 90.0f + i * 30.0f;
            ID3DXFont* font = i == 1 ? RowBoldFont : RowFont;
            if (i == 1)
                FillRect(d, highlight, 16, y, 352, 30);
            DrawTextLeft(font, rows[i][0], 26, y, 40, 30, text);
            DrawTextLeft(font, rows[i][1], 66, y, 200, 30, text);
            DrawTextRight(font, rows[i][2], 26, y, 280, 30, text);
            DrawTextRight(font, rows[i][3], 26, y, 330, 30, text);
        }
        DrawTextLeft(RowFont, "Row 19 / RowBold 19 (highlighted)", 26, 216, 340, 30, dim);
        DrawTextInRect(CaptionFont, "FPS 60  -  centred caption", 12, 312, 360, 30, 0x125, dim);
        DrawRoundRectOutline(d, 0x40FFFFFF, 12, 12, 360, 336, 10, 1);

        FillRoundRect(d, panel, 384, 12, 244, 336, 12);
        DrawTextLeft(UiTitleFont, "UI set: Title 24", 400, 16, 220, 48, text);
        DrawTextLeft(UiLabelFont, "Label 21: Show FPS", 400, 70, 220, 36, text);
        FillRoundRect(d, accent, 560, 112, 48, 24, 12);
        FillCircle(d, 0xFFFFFFFF, 596, 124, 9, 24);
        DrawTextLeft(UiLabelFont, "Row scale", 400, 106, 150, 36, text);
        DrawTextLeft(UiValueFont, "Value 17: 1.00x", 400, 150, 220, 30, dim);
        DrawTextRight(UiValueFont, "right-aligned 90%", 400, 180, 210, 30, dim);
        DrawTextInRect(UiValueFont, "clipped section head that is far too long", 400, 216, 210, 30, 0x24, accent);
        DrawLine(d, 0x40FFFFFF, 400, 250, 612, 250, 1);
        DrawTextLeft(UiValueFont, "0123456789 ABC abc _-.,:", 400, 256, 220, 30, text);
    });
    ASSERT_NE(copy, nullptr);
    std::string path = ScreenshotFolder() + "text_sample.png";
    DeleteFileA(path.c_str());
    EXPECT_TRUE(SaveSurfacePng(copy, path)) << path;
    copy->Release();
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

// Run by the "unit_without_d3dx" test with every D3DX 9 runtime disabled (see
// tests/CMakeLists.txt); skipped in the ordinary run.
class WithoutD3dx : public RealDeviceTest {
protected:
    void SetUp() override
    {
        const char* flag = std::getenv("SCOREBOARD_EXPECT_NO_D3DX");
        if (flag == nullptr || flag[0] != '1')
            GTEST_SKIP() << "needs a run without D3DX";
        RealDeviceTest::SetUp();
    }
};

TEST_F(WithoutD3dx, ShapesDrawTextIsSkippedAndThePlugInLoads)
{
    ASSERT_EQ(LoadLibraryA("d3dx9_43.dll"), nullptr) << "this run must have no D3DX";
    EXPECT_EQ(GetCreateFontFunction(), nullptr);

    CreateBothSets(1.0f);
    for (ID3DXFont* font : {TitleFont, RowFont, RowBoldFont, CaptionFont, UiTitleFont, UiLabelFont, UiValueFont})
        EXPECT_EQ(font, nullptr);
    char out[32] = "stale";
    FitTextToWidth(RowFont, "Player", 100, out, sizeof out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(MeasureTextWidth(RowFont, "Player"), 0.0f);

    Image image = Render(Device(), [](IDirect3DDevice9* d) {
        FillRoundRect(d, 0xFFFF0000, 10, 10, 60, 30, 8);
        DrawTextLeft(RowFont, "no font", 10, 10, 60, 30, 0xFFFFFFFF);
        DrawTextInRect(UiLabelFont, "no font", 10, 10, 60, 30, 0x125, 0xFFFFFFFF);
    });
    ASSERT_EQ(image.width, frameWidth);
    EXPECT_EQ(image.At(40, 25), 0xFF0000u);

    // The plug-in itself loads without any D3DX runtime, and unloads.
    HMODULE plugin = LoadLibraryA((ExeFolder() + "Scoreboard.asi").c_str());
    ASSERT_NE(plugin, nullptr) << "error " << GetLastError();
    EXPECT_TRUE(FreeLibrary(plugin));
}

}  // namespace

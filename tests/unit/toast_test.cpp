// The toast on the recording device: its box from the text width and the viewport, when it is
// left out, and its one-second lifetime across the wrap of the tick counter; its box colour on a
// real device.
#include "ui/palette.h"
#include "ui/toast.h"

#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "plugin/frame_pass.h"
#include "recorded_draws.h"
#include "render/fonts.h"
#include "render/text.h"
#include "render/typeface.h"
#include "support/real_device.h"

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Raises toasts and draws frames at chosen ticks, then reads back what reached a recording device
// and its recording fonts. The toast and the UI fonts outlive a test, so the Toast fixture clears
// both around each one. A test sets the viewport, calls ShowToast, then draws with DrawAt, which
// returns the frame's text. The last two tests go through the frame pass and through a real
// device, where pixels are read instead of calls.
constexpr uint32_t toastFill = palette::hoverFill, toastBorder = palette::accent, toastText = palette::brightText;

// Takes the place of AddFontMemResourceEx: a count of one and a handle that is not null read as
// success, so the font setup goes on with nothing registered in Windows.
HANDLE WINAPI RegisterNothing(PVOID, DWORD, PVOID, DWORD* outCount)
{
    if (outCount != nullptr)
        *outCount = 1;
    return reinterpret_cast<HANDLE>(0x1234);
}

// A device whose GetViewport fails.
class NoViewportDevice : public RecordingDevice {
public:
    HRESULT STDMETHODCALLTYPE GetViewport(D3DVIEWPORT9*) override { return D3DERR_INVALIDCALL; }
};

// Recording fonts (10 px a character) from a recording D3DX; no toast before or after a test.
class Toast : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fonts left by an earlier test would come from that test's factory; after the release the
        // first draw has to ask this test's own.
        ReleaseUiFonts();
        UseAddFontFunction(RegisterNothing);
        ShowToast(L"", 0);
    }
    void TearDown() override
    {
        ShowToast(L"", 0);
        // The fonts go while the factory that made them still exists: the fixture's members are
        // destroyed after TearDown.
        ReleaseUiFonts();
        UseAddFontFunction(AddFontMemResourceEx);
    }
    void SetViewport(DWORD x, DWORD y, DWORD width, DWORD height) { device.viewport = {x, y, width, height, 0, 1}; }
    // Draws a frame at `now`; the text it showed, or empty when it drew nothing.
    std::string DrawAt(uint32_t now)
    {
        device.calls.clear();
        for (RecordingFont* font : factory.fonts)
            font->textCalls.clear();
        DrawToast(&device, now);
        const TextCall* text = DrawnText();
        const bool shapes = !RecordedDraws(device).empty();
        EXPECT_EQ(shapes, text != nullptr) << "box and text come together";
        return text != nullptr ? text->text : std::string();
    }
    // The pointer goes into the font's own call list, so it holds only until the next DrawAt
    // clears that list.
    const TextCall* DrawnText() const
    {
        const RecordingFont* font = static_cast<const RecordingFont*>(uiFonts.value);
        if (font == nullptr)
            return nullptr;
        // A DT_CALCRECT call only measures; the first call without it is the text put on the
        // screen.
        for (const TextCall& call : font->textCalls)
            if ((call.format & DT_CALCRECT) == 0)
                return &call;
        return nullptr;
    }

    RecordingFontFactory factory;
    RecordingDevice device;
};

TEST_F(Toast, BoxWidensWithItsTextAndScalesWithTheViewportHeight)
{
    const struct Case {
        const char* what;
        DWORD x, y, width, height;
        const char* text;  // 10 px a character
        float s, boxWidth;
        int valueFontHeight;
        LONG textLeft, textTop;  // the box's corner truncated
    } cases[] = {
        {"40 px text at s 1", 0, 0, 1920, 1080, "Save", 1.0f, 120, 17, 900, 1020},
        {"200 px text at s 1", 0, 0, 1920, 1080, "Settings were saved!", 1.0f, 236, 17, 842, 1020},
        {"2160 high: s 2 clamped to 1.35", 0, 0, 3840, 2160, "Save", 1.35f, 162, 23, 1839, 2079},
        {"720 high: s 0.667 raised to 0.72", 0, 0, 1280, 720, "Settings were saved!", 0.72f, 225.92f, 12, 527, 676},
        {"the viewport's offset is not added", 100, 50, 1920, 1080, "Save", 1.0f, 120, 17, 900, 1020},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetViewport(c.x, c.y, c.width, c.height);
        ShowToast(Wide(c.text).c_str(), 5000);
        ASSERT_EQ(DrawAt(5000), c.text);
        // The value font is the last one requested. It is 17 high at s 1; 17 * 1.35 = 22.95 gives
        // 23 and 17 * 0.72 = 12.24 gives 12.
        EXPECT_EQ(factory.requests.back().height, c.valueFontHeight) << "the fonts are built at the toast's scale";

        const std::vector<RecordedDraw> draws = RecordedDraws(device);
        ASSERT_GT(draws.size(), 1u);
        ASSERT_TRUE(draws[0].IsFan());
        EXPECT_EQ(draws[0].Color(), toastFill);
        EXPECT_EQ(draws[1].Color(), toastBorder);
        const DrawBounds box = BoundsOf(draws[0]);
        const float left = (c.width - c.boxWidth) / 2, top = c.height - 60 * c.s;
        EXPECT_NEAR(box.left, left, 0.01);
        EXPECT_NEAR(box.right - box.left, c.boxWidth, 0.01);
        EXPECT_NEAR(box.top, top, 0.01);
        EXPECT_NEAR(box.bottom - box.top, 34 * c.s, 0.01);

        const TextCall* text = DrawnText();
        EXPECT_EQ(text->format, 0x125u);
        EXPECT_EQ(text->color, toastText);
        EXPECT_EQ(text->rect.left, c.textLeft);
        EXPECT_EQ(text->rect.top, c.textTop);
        ReleaseUiFonts();
    }
}

TEST_F(Toast, NothingOnASmallOrUnreadableViewportOrWithoutItsFont)
{
    ShowToast(L"Saved", 5000);
    const struct Case {
        const char* what;
        DWORD width, height;
        bool drawn;
    } cases[] = {
        {"319 wide", 319, 240, false},
        {"239 high", 320, 239, false},
        {"320 x 240", 320, 240, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetViewport(0, 0, c.width, c.height);
        EXPECT_EQ(DrawAt(5100), c.drawn ? "Saved" : "");
    }

    NoViewportDevice noViewport;
    DrawToast(&noViewport, 5100);
    EXPECT_TRUE(noViewport.CallsTo("DrawPrimitiveUP").empty());
    DrawToast(nullptr, 5100);

    // With fonts already made the failing factory would not be asked, and the toast would be
    // drawn.
    ReleaseUiFonts();
    SetViewport(0, 0, 1920, 1080);
    factory.failAll = true;
    EXPECT_EQ(DrawAt(5200), "");
    EXPECT_TRUE(device.CallsTo("DrawPrimitiveUP").empty());
    factory.failAll = false;
    ReleaseUiFonts();
    EXPECT_EQ(DrawAt(5300), "Saved") << "a frame that could not draw leaves the toast's time alone";
}

TEST_F(Toast, PassStatesAreSetAgainBeforeTheBox)
{
    ShowToast(L"Saved", 5000);
    device.renderStates[D3DRS_ALPHABLENDENABLE] = FALSE;
    ASSERT_EQ(DrawAt(5000), "Saved");
    EXPECT_EQ(device.renderStates[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(TRUE));
    EXPECT_EQ((device.textureStageStates[{1, D3DTSS_COLOROP}]), static_cast<DWORD>(D3DTOP_DISABLE));
    const std::vector<std::string> methods = device.Methods();
    const auto firstDraw = std::find(methods.begin(), methods.end(), "DrawPrimitiveUP");
    const auto shadersOff = std::find(methods.begin(), methods.end(), "SetPixelShader");
    // Without a SetPixelShader call the search ends at methods.end(), which is not before the
    // draw, so the check fails then too.
    EXPECT_LT(shadersOff - methods.begin(), firstDraw - methods.begin());
}

TEST_F(Toast, ShowsForOneSecondFromTheLastShowToast)
{
    SetViewport(0, 0, 1920, 1080);
    struct Frame {
        uint32_t now;
        const char* text;  // empty: nothing drawn
    };
    // The age is now minus the start in unsigned 32-bit arithmetic, and the toast shows while it
    // is below 1000. From 0xFFFFFF00 there are 256 ticks to the wrap, so 0x2E7 (743) is 999 ms on
    // and 0x2E8 (744) is 1000. The frames of a case depend on their order: the one at 1100 has to
    // drop the toast, or at 150 it would look 50 ms old.
    const struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, const char*>> shown;
        std::vector<Frame> frames;
    } cases[] = {
        {"one toast", {{5000, "Saved"}}, {{5000, "Saved"}, {5999, "Saved"}, {6000, ""}, {9000, ""}}},
        {"a second one 500 ms later",
         {{5000, "Saved"}, {5500, "Reset!"}},
         {{5600, "Reset!"}, {6200, "Reset!"}, {6499, "Reset!"}, {6500, ""}}},
        {"across the wrap of the tick counter",
         {{0xFFFFFF00u, "Saved"}},
         {{0xFFFFFF00u, "Saved"}, {0xFFFFFFFFu, "Saved"}, {0, "Saved"}, {0x2E7, "Saved"}, {0x2E8, ""}, {0x1000, ""}}},
        // An expiry tick (0xFFFFF3E8) would be above every tick after the wrap: shown for days.
        {"raised long before the wrap, first drawn after it", {{0xFFFFF000u, "Saved"}}, {{0x10, ""}}},
        // Had it stayed, an expired toast would come back when the counter comes round 49.7 days on.
        {"once past its second it stays gone", {{100, "Saved"}}, {{1100, ""}, {150, ""}}},
        {"an empty text shows nothing", {{5000, ""}}, {{5000, ""}}},
        {"a null text shows nothing", {{5000, nullptr}}, {{5000, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every toast of a case is raised before its first frame, so the later replaces the
        // earlier: at 6200 "Reset!" is 700 ms old, while "Saved" would have ended at 6000.
        for (const auto& [tick, text] : c.shown)
            ShowToast(text != nullptr ? Wide(text).c_str() : nullptr, tick);
        for (const Frame& f : c.frames)
            EXPECT_EQ(DrawAt(f.now), f.text) << "at " << std::hex << f.now;
    }
}

TEST_F(Toast, LongTextsAreCutToTheBuffer)
{
    SetViewport(0, 0, 1920, 1080);
    // Has to be longer than the buffer, or substr would return it whole and no cut would be
    // tested; one place of the buffer is the terminator's.
    const std::string longText(300, 'x');
    ShowToast(Wide(longText).c_str(), 5000);
    EXPECT_EQ(DrawAt(5000), longText.substr(0, toastTextSize - 1));
}

TEST_F(Toast, TheFramePassDrawsItWhenTheWindowIsClosed)
{
    SetViewport(0, 0, 1920, 1080);
    ShowToast(L"Saved", GetTickCount());
    device.calls.clear();
    DrawOverlay(&device, Surface::none, FrameInput{}, GetTickCount());
    ASSERT_NE(DrawnText(), nullptr);
    EXPECT_EQ(DrawnText()->text, "Saved");
}

using namespace real_device;

class ToastOnDevice : public RealDeviceTest {};

TEST_F(ToastOnDevice, BoxIsItsDarkFillUnderTheText)
{
    // 640 x 360: s = 0.72, the box 24.48 high from y 316.8.
    ShowToast(L"Saved", 1000);
    const Image image = Render(Device(), [](IDirect3DDevice9* d) { DrawToast(d, 1500); });
    // Cleared before the first ASSERT, which could end the test and leave the toast for a later
    // one.
    ShowToast(L"", 0);
    ASSERT_NE(uiFonts.value, nullptr);
    ASSERT_EQ(image.width, frameWidth);
    const float w = std::max(MeasureTextWidth(uiFonts.value, L"Saved") + 36 * 0.72f, 120 * 0.72f);
    const int left = static_cast<int>((frameWidth - w) / 2), middle = 329;
    // Three pixels in is past the border and short of the text, which has at least 18 * 0.72 =
    // 12.96 of room on each side.
    EXPECT_EQ(image.At(left + 3, middle), 0x15151Fu);
    EXPECT_EQ(image.At(left - 3, middle), black);
    EXPECT_EQ(image.At(left + 3, 312), black) << "above the box";
    EXPECT_GT(LitExtent(image, left + 8, 318, static_cast<UINT>(left + w) - 8, 340, 0x40).lit, 0) << "the text";
}

}  // namespace

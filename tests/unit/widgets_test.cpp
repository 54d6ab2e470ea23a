// The settings window's controls on the recording device: where the mouse counts, what each
// control draws in which colour, and how a slider follows a drag; on a real device a few pixels,
// and where the slider's value and the choice's chevrons stand at every scale.
#include "ui/palette.h"
#include "ui/widgets.h"

#include "fakes/recording_device.h"
#include "fakes/recording_font.h"
#include "settings_ui/settings_window.h"
#include "recorded_draws.h"
#include "render/fonts.h"
#include "render/single_precision.h"
#include "support/input_frames.h"
#include "support/real_device.h"

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t boxFill = palette::boxFill, boxFillHovered = palette::hoverFill;
constexpr uint32_t boxBorder = palette::border, boxBorderHovered = palette::hoverBorder;
constexpr uint32_t labelText = palette::labelText, brightText = palette::brightText;
constexpr uint32_t violet = palette::accent, lightViolet = palette::accentLight, red = palette::danger;

// The label and value fonts are recording fonts; no slider owns the mouse at the start.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fonts built earlier are released before their pointers are overwritten; afterwards
        // nothing here could reach them.
        ReleaseUiFonts();
        uiFonts.label = &labelFont;
        uiFonts.value = &valueFont;
        settingsWindow.activeSlider = noActiveSlider;
    }
    // The fonts are members of the fixture, so the pointers are only cleared and not released.
    // Left in place, they would dangle in the global uiFonts once the fixture is gone.
    void TearDown() override
    {
        uiFonts.label = nullptr;
        uiFonts.value = nullptr;
        settingsWindow.activeSlider = noActiveSlider;
    }
    // Forgets the recorded calls only. The active slider stays as it was, so a test that needs a
    // free mouse resets it separately.
    void NewFrame()
    {
        device.calls.clear();
        labelFont.textCalls.clear();
        valueFont.textCalls.clear();
    }
    // The colour of the draw right after fan number `fan`: the first line of that box's border.
    uint32_t BorderAfterFan(size_t fan) const
    {
        // Relies on a control drawing a box's border straight after its fill. Fans are counted
        // from 0, so 1 means the second one.
        const std::vector<RecordedDraw> draws = RecordedDraws(device);
        size_t seen = 0;
        // The last draw is left out because nothing follows it. The count goes up only on fans,
        // since && skips seen++ for other draws.
        for (size_t i = 0; i + 1 < draws.size(); ++i)
            if (draws[i].IsFan() && seen++ == fan)
                return draws[i + 1].Color();
        return 0;
    }

    RecordingDevice device;
    RecordingFont labelFont, valueFont;
};

// One control, drawn for one frame with the mouse at (mouseX, mouseY).
using ControlFrame = std::function<bool(IDirect3DDevice9* device, float mouseX, float mouseY, bool click)>;

// Lets one loop run the same probes over controls whose functions take different arguments. The
// frame returns what the control returned: true when it was pressed or, for the slider, while it
// is dragged.
struct Control {
    const char* name;
    float left, top, right, bottom;  // where the mouse counts
    ControlFrame frame;
};

// x = 100, y = 50, w = 300, h = 36 at s = 1.5: the slider's track runs from 280 to 400.
std::vector<Control> ControlsAtScale15()
{
    return {
        {"toggle", 100, 50, 400, 86,
         [](IDirect3DDevice9* d, float mx, float my, bool click) {
             return ToggleRow(d, L"Enabled", 100, 50, 300, 36, 1.5f, true, PointerAt(mx, my, false, click));
         }},
        {"choice", 100, 50, 400, 86,
         [](IDirect3DDevice9* d, float mx, float my, bool click) {
             return ChoiceRow(d, L"Sort", 100, 50, 300, 36, 1.5f, L"By score", PointerAt(mx, my, false, click));
         }},
        {"slider", 280, 50, 400, 86,
         [](IDirect3DDevice9* d, float mx, float my, bool click) {
             float value = 0;
             return SliderRow(d, 1, settingsWindow.activeSlider, 100, 50, 300, 36, 1.5f, SliderText{L"Scale", L"1.00", 120.0f * (1.5f)}, 0.5f, PointerAt(mx, my, true, click), &value);
         }},
        {"button", 100, 50, 400, 86,
         [](IDirect3DDevice9* d, float mx, float my, bool click) {
             return ActionButton(d, L"Reset", 100, 50, 300, 36, 1.5f, ButtonStyle::danger, PointerAt(mx, my, false, click));
         }},
    };
}

// All four edges belong to the control, so its area includes x + w and y + h. Two rows that
// touched would therefore both count a press on their shared edge.
TEST_F(Widgets, PressesOnTheRightAndBottomEdgesCountOnePixelOutsideDoesNot)
{
    for (const Control& c : ControlsAtScale15()) {
        const float midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
        const struct Probe {
            const char* where;
            float x, y;
            bool inside;
        } probes[] = {
            {"left edge", c.left, midY, true},          {"right edge", c.right, midY, true},
            {"top edge", midX, c.top, true},            {"bottom edge", midX, c.bottom, true},
            {"bottom right corner", c.right, c.bottom, true},
            {"one pixel left", c.left - 1, midY, false}, {"one pixel right", c.right + 1, midY, false},
            {"one pixel above", midX, c.top - 1, false}, {"one pixel below", midX, c.bottom + 1, false},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::string(c.name) + ", " + p.where);
            // A press inside makes slider 1 the active one, and an active slider follows a held
            // mouse anywhere. Without this reset the probes outside the track would return true as
            // well.
            settingsWindow.activeSlider = noActiveSlider;
            EXPECT_EQ(c.frame(&device, p.x, p.y, true), p.inside);
            // The press just made may have left the slider active; it would then report a drag
            // here although nothing was clicked.
            settingsWindow.activeSlider = noActiveSlider;
            EXPECT_FALSE(c.frame(&device, p.x, p.y, false)) << "hovering alone does not act";
        }
    }
}

TEST_F(Widgets, RowsLightenTheirBoxAndLabelUnderTheMouse)
{
    const struct Case {
        const char* name;
        bool toggle;
        float mouseX;
        uint32_t fill, border, label;
    } cases[] = {
        {"toggle, mouse away", true, 50, boxFill, boxBorder, labelText},
        {"toggle, hovered", true, 200, boxFillHovered, boxBorderHovered, brightText},
        {"choice, mouse away", false, 50, boxFill, boxBorder, labelText},
        {"choice, hovered", false, 200, boxFillHovered, boxBorderHovered, brightText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFrame();
        if (c.toggle)
            ToggleRow(&device, L"Enabled", 100, 50, 300, 36, 1, false, PointerAt(c.mouseX, 60, false, false));
        else
            ChoiceRow(&device, L"Sort", 100, 50, 300, 36, 1, L"By id", PointerAt(c.mouseX, 60, false, false));
        const std::vector<RecordedDraw> fans = RecordedFans(device);
        ASSERT_FALSE(fans.empty());
        EXPECT_EQ(fans[0].Color(), c.fill);
        EXPECT_EQ(BorderAfterFan(0), c.border);
        ASSERT_EQ(DrawnTexts(&labelFont).size(), 1u);
        EXPECT_EQ(DrawnTexts(&labelFont)[0].color, c.label);
        if (!c.toggle) {
            ASSERT_EQ(DrawnTexts(&valueFont).size(), 1u);
            EXPECT_EQ(DrawnTexts(&valueFont)[0].color, lightViolet) << "the value does not change under the mouse";
        }
    }
}

TEST_F(Widgets, TextsLandInTheirBoxesWithTheirFontsAndFlags)
{
    // x = 100, y = 50.5, w = 400 (the slider 600), h = 40 at s = 2; the mouse is away. The fake
    // font is 10 pixels a character: "Value" is 50 wide.
    struct Text {
        bool valueFont;
        RECT rect;
        DWORD format;
        uint32_t color;
    };
    const struct Case {
        const char* name;
        std::function<void(IDirect3DDevice9*)> draw;
        std::vector<Text> texts;
    } cases[] = {
        {"toggle", [](IDirect3DDevice9* d) { ToggleRow(d, L"Label", 100, 50.5f, 400, 40, 2, true, PointerAt(0, 0, false, false)); },
         {{false, {124, 50, 388, 90}, 0x124, labelText}}},  // up to 8·s before the switch
        // From the right: the › chevron's tip 12·s in (476), the value right-aligned 11.5·s before
        // it (453) in the row's right half (from 300), the ‹ chevron 11.5·s before the value's 50
        // (380), the label 8·s before the ‹.
        {"choice", [](IDirect3DDevice9* d) { ChoiceRow(d, L"Label", 100, 50.5f, 400, 40, 2, L"Value", PointerAt(0, 0, false, false)); },
         {{false, {124, 50, 364, 90}, 0x124, labelText}, {true, {300, 50, 453, 90}, 0x126, lightViolet}}},
        // Track 340..700, knob 68 wide at 486 (the middle): the value left-aligned in the left
        // half, 8·s from the track's start to 8·s before the knob.
        {"slider",
         [](IDirect3DDevice9* d) {
             SliderRow(d, 1, settingsWindow.activeSlider, 100, 50.5f, 600, 40, 2, SliderText{L"Label", L"Value", 120.0f * (2)}, 0.5f, PointerAt(0, 0, false, false), nullptr);
         },
         {{false, {104, 50, 328, 90}, 0x124, labelText}, {true, {356, 50, 470, 90}, 0x124, brightText}}},
        {"button", [](IDirect3DDevice9* d) { ActionButton(d, L"Label", 100, 50.5f, 400, 40, 2, ButtonStyle::plain, PointerAt(0, 0, false, false)); },
         {{false, {116, 50, 484, 90}, 0x125, labelText}}},  // 8·s in from either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewFrame();
        c.draw(&device);
        std::vector<TextCall> label = DrawnTexts(&labelFont), value = DrawnTexts(&valueFont);
        ASSERT_EQ(label.size() + value.size(), c.texts.size());
        for (const Text& t : c.texts) {
            std::vector<TextCall>& calls = t.valueFont ? value : label;
            ASSERT_FALSE(calls.empty());
            const TextCall call = calls.front();
            calls.erase(calls.begin());
            EXPECT_EQ(call.text, t.valueFont ? "Value" : "Label");
            EXPECT_EQ(call.rect.left, t.rect.left);
            EXPECT_EQ(call.rect.top, t.rect.top);
            EXPECT_EQ(call.rect.right, t.rect.right);
            EXPECT_EQ(call.rect.bottom, t.rect.bottom);
            EXPECT_EQ(call.format, t.format);
            EXPECT_EQ(call.color, t.color);
        }
    }
}

// Where a language runs longer: a slider column gives its labels 120·s, or what the widest needs
// (3 to spare and the label's insets of 8·s) up to half the row; a choice's value too long for
// the row's right half takes what a short label leaves. The fake font is 10 pixels a character.
TEST_F(Widgets, LongerTextsGetTheRoomTheRowCanGive)
{
    const struct Room {
        std::vector<const wchar_t*> labels;
        float w, s, room;
    } rooms[] = {
        {{L"Rows", L"Scale"}, 314, 1, 120},
        {{L"Visible Rows", L"Opacity"}, 314, 1, 131},
        {{L"Twenty-four characters!!"}, 314, 1, 157},  // at most half the row
        {{L"Rows"}, 628, 2, 240},
        {{L"Visible Rows"}, 628, 2, 240},
    };
    for (const Room& r : rooms)
        EXPECT_FLOAT_EQ(SliderLabelRoom(r.labels.data(), static_cast<int>(r.labels.size()), r.w, r.s), r.room)
            << Utf8(r.labels[0]) << " in " << r.w;

    NewFrame();
    SliderRow(&device, 1, settingsWindow.activeSlider, 100, 50, 314, 42, 1, SliderText{L"Visible Rows", L"14", 131},
              0.5f, PointerAt(0, 0, false, false), nullptr);
    ASSERT_EQ(DrawnTexts(&labelFont).size(), 1u);
    EXPECT_EQ(DrawnTexts(&labelFont)[0].text, "Visible Rows") << "whole";
    EXPECT_EQ(DrawnTexts(&labelFont)[0].rect.right, 225) << "6 before the track at 231";

    // "Bahasa Indonesia" is 160, more than the right half's 132.5: it takes the room from 12 + 80
    // + 3 + 19.5 in (214.5) to 11.5 before the › chevron's tip (390.5), and "Language" keeps its
    // 80 before the ‹ chevron.
    NewFrame();
    ChoiceRow(&device, L"Language", 100, 50, 314, 42, 1, L"Bahasa Indonesia", PointerAt(0, 0, false, false));
    ASSERT_EQ(DrawnTexts(&valueFont).size(), 1u);
    EXPECT_EQ(DrawnTexts(&valueFont)[0].text, "Bahasa Indonesia");
    EXPECT_EQ(DrawnTexts(&valueFont)[0].rect.left, 214);
    EXPECT_EQ(DrawnTexts(&valueFont)[0].rect.right, 390);
    ASSERT_EQ(DrawnTexts(&labelFont).size(), 1u);
    EXPECT_EQ(DrawnTexts(&labelFont)[0].text, "Language");
    EXPECT_EQ(DrawnTexts(&labelFont)[0].rect.right, 211) << "8 before the ‹ tip at 219";
    NewFrame();
    ChoiceRow(&device, L"Language", 100, 50, 314, 42, 1, L"Português (Brasil)", PointerAt(0, 0, false, false));
    ASSERT_EQ(DrawnTexts(&valueFont).size(), 1u);
    EXPECT_EQ(DrawnTexts(&valueFont)[0].text, "Português (Bra...") << "180 is more than the 175 it can have";
}

// The choice's step: back on the ‹ chevron and the room round it (8·s before its tip to half the
// gap after its arms), on anywhere else on the row, none without a press. x = 100, w = 400 at
// s = 2, "Value": the ‹ tip at 380.
TEST_F(Widgets, AChoiceStepsBackOnItsLeftChevronAndOnElsewhere)
{
    const struct Case {
        float mouseX;
        bool click;
        int32_t step;
    } cases[] = {
        {380, true, -1}, {364, true, -1}, {395, true, -1}, {363, true, 1}, {396, true, 1},
        {200, true, 1},  {470, true, 1},  {380, false, 0}, {99, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mouseX);
        NewFrame();
        EXPECT_EQ(ChoiceRow(&device, L"Label", 100, 50, 400, 40, 2, L"Value", PointerAt(c.mouseX, 60, false, c.click)),
                  c.step);
    }
}

TEST_F(Widgets, MissingFontsOrTextsSkipOnlyTheTexts)
{
    for (const Control& c : ControlsAtScale15()) {
        SCOPED_TRACE(c.name);
        NewFrame();
        c.frame(&device, c.right, c.bottom, false);
        const size_t shapes = RecordedDraws(device).size();
        ASSERT_GT(shapes, 0u);

        uiFonts.label = nullptr;
        uiFonts.value = nullptr;
        NewFrame();
        settingsWindow.activeSlider = noActiveSlider;
        EXPECT_TRUE(c.frame(&device, c.right, c.bottom, true)) << "the press still counts";
        EXPECT_EQ(RecordedDraws(device).size(), shapes) << "the shapes are still drawn";
        uiFonts.label = &labelFont;
        uiFonts.value = &valueFont;
    }
    // Absent texts with fonts present: nothing handed to the fonts.
    NewFrame();
    EXPECT_TRUE(ToggleRow(&device, nullptr, 0, 0, 100, 30, 1, false, PointerAt(5, 5, false, true)));
    EXPECT_EQ(ChoiceRow(&device, nullptr, 0, 0, 100, 30, 1, nullptr, PointerAt(5, 5, false, true)), 1);
    float value = -1;
    SliderRow(&device, 2, settingsWindow.activeSlider, 0, 0, 300, 30, 1, SliderText{nullptr, nullptr, 120.0f * (1)}, 0.5f, PointerAt(5, 5, false, false), &value);
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(ActionButton(&device, nullptr, 0, 0, 100, 30, 1, ButtonStyle::plain, PointerAt(5, 5, false, true)));
    EXPECT_TRUE(labelFont.textCalls.empty());
    EXPECT_TRUE(valueFont.textCalls.empty());
}

TEST_F(Widgets, ToggleSwitchShowsItsState)
{
    // x = 100, y = 50, w = 400, h = 40 at s = 2: the track is 72 × 36 at (404, 52).
    const struct Case {
        bool on;
        uint32_t trackFill, trackBorder;
        float knobLeft;
    } cases[] = {
        {false, 0xFF1C1C28, 0xFF2F2F42, 408},
        {true, violet, lightViolet, 444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on ? "on" : "off");
        NewFrame();
        ToggleRow(&device, L"Show FPS", 100, 50, 400, 40, 2, c.on, PointerAt(0, 0, false, false));
        const std::vector<RecordedDraw> fans = RecordedFans(device);
        ASSERT_EQ(fans.size(), 3u) << "box, track, knob";
        const DrawBounds track = BoundsOf(fans[1]), knob = BoundsOf(fans[2]);
        EXPECT_EQ(fans[1].Color(), c.trackFill);
        EXPECT_EQ(BorderAfterFan(1), c.trackBorder);
        EXPECT_NEAR(track.left, 404, 0.01);
        EXPECT_NEAR(track.right, 476, 0.01);
        EXPECT_NEAR(track.top, 52, 0.01);
        EXPECT_NEAR(track.bottom, 88, 0.01);
        EXPECT_EQ(fans[2].Color(), brightText);
        EXPECT_NEAR(knob.left, c.knobLeft, 0.01);
        EXPECT_NEAR(knob.right, c.knobLeft + 28, 0.01);
        EXPECT_NEAR(knob.top, 56, 0.01);
        EXPECT_NEAR(knob.bottom, 84, 0.01);
    }
}

TEST_F(Widgets, SliderTrackStartsAfterTheLabelAndIsAtLeast40Wide)
{
    const struct Case {
        float s, w;
        float trackLeft, trackWidth;
    } cases[] = {
        {1, 400, 220, 280},
        {1, 130, 220, 40},  // 130·s leaves 10·s: the track keeps 40·s, past the row's end
        {1.5f, 195, 280, 60},
        {2, 100, 340, 80},  // narrower than the label
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("s " + std::to_string(c.s) + ", w " + std::to_string(c.w));
        settingsWindow.activeSlider = noActiveSlider;
        NewFrame();
        float value = -1;
        EXPECT_FALSE(SliderRow(&device, 5, settingsWindow.activeSlider, 100, 50, c.w, 30, c.s, SliderText{L"Scale", L"", 120.0f * (c.s)}, 0.5f,
                               PointerAt(c.trackLeft - 1, 60, true, true), &value))
            << "a press on the label";
        EXPECT_EQ(settingsWindow.activeSlider, noActiveSlider);
        EXPECT_EQ(value, 0.5f);
        const std::vector<RecordedDraw> fans = RecordedFans(device);
        ASSERT_FALSE(fans.empty());
        const DrawBounds track = BoundsOf(fans[0]);
        EXPECT_NEAR(track.left, c.trackLeft, 0.01);
        EXPECT_NEAR(track.right, c.trackLeft + c.trackWidth, 0.01);

        EXPECT_TRUE(SliderRow(&device, 5, settingsWindow.activeSlider, 100, 50, c.w, 30, c.s, SliderText{L"Scale", L"", 120.0f * (c.s)}, 0.5f,
                              PointerAt(c.trackLeft + c.trackWidth, 60, true, true), &value))
            << "a press on the track's right edge";
        EXPECT_EQ(settingsWindow.activeSlider, 5);
        EXPECT_EQ(value, 1.0f);
    }
}

TEST_F(Widgets, SliderDragFollowsTheMouseAnywhereWhileHeld)
{
    // Slider 3: track 220..420 (200 wide) from y 50 to 80. Slider 4 below it, never pressed.
    const struct Frame {
        const char* what;
        float mouseX, mouseY;
        bool held, click;
        bool result;
        float value;
    } frames[] = {
        {"press in the track", 270, 65, true, true, true, 0.25f},
        {"far left", -500, 65, true, false, true, 0},
        {"far right", 3000, 65, true, false, true, 1},
        {"not moved, still dragging", 3000, 65, true, false, true, 1},
        {"off the row, over slider 4", 320, 115, true, false, true, 0.5f},
        {"released", 320, 65, false, false, false, 0.7f},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.what);
        float value = -1, otherValue = -1;
        const FrameInput input = PointerAt(f.mouseX, f.mouseY, f.held, f.click);
        EXPECT_EQ(SliderRow(&device, 3, settingsWindow.activeSlider, 100, 50, 320, 30, 1, SliderText{L"Opacity", L"70%", 120.0f * (1)}, 0.7f, input,
                            &value),
                  f.result);
        EXPECT_FLOAT_EQ(value, f.value);
        EXPECT_FALSE(SliderRow(&device, 4, settingsWindow.activeSlider, 100, 100, 320, 30, 1, SliderText{L"Scale", L"", 120.0f * (1)}, 0.2f, input,
                               &otherValue));
        EXPECT_EQ(otherValue, 0.2f);
        EXPECT_EQ(settingsWindow.activeSlider, 3) << "the window, not the slider, lets go on release";
    }
}

TEST_F(Widgets, SliderMinusOneIsNeverTheActiveOne)
{
    float value = -1;
    EXPECT_FALSE(SliderRow(&device, noActiveSlider, settingsWindow.activeSlider, 0, 0, 300, 30, 1, SliderText{L"", L"", 120.0f * (1)}, 0.4f, PointerAt(200, 15, true, true), &value));
    EXPECT_EQ(settingsWindow.activeSlider, noActiveSlider);
    EXPECT_EQ(value, 0.4f);
}

TEST_F(Widgets, SliderFillAndKnobFollowTheValue)
{
    // x = 100, w = 220, s = 1: a 100-pixel track from 220; the knob is 34 wide.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct Case {
        const char* what;
        float value;
        float mouseX;  // 0: away; inside the track: hovered
        bool active;
        float shown;
        bool filled;
        float knobLeft;
        uint32_t border, knob;
    } cases[] = {
        {"0.01: no fill, knob at the left end", 0.01f, 0, false, 0.01f, false, 220.66f, boxBorder, 0xFF3B3B5E},
        {"0", 0, 0, false, 0, false, 220, boxBorder, 0xFF3B3B5E},
        {"half", 0.5f, 0, false, 0.5f, true, 253, boxBorder, 0xFF3B3B5E},
        {"full", 1, 0, false, 1, true, 286, boxBorder, 0xFF3B3B5E},
        {"above 1 clamps", 1.7f, 0, false, 1, true, 286, boxBorder, 0xFF3B3B5E},
        {"below 0 clamps", -0.5f, 0, false, 0, false, 220, boxBorder, 0xFF3B3B5E},
        {"NaN counts as 0", nan, 0, false, 0, false, 220, boxBorder, 0xFF3B3B5E},
        {"hovered", 0.5f, 250, false, 0.5f, true, 253, violet, 0xFF3B3B5E},
        {"active, button up", 0.5f, 0, true, 0.5f, true, 253, violet, violet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settingsWindow.activeSlider = c.active ? 7 : noActiveSlider;
        NewFrame();
        float shown = -1;
        SliderRow(&device, 7, settingsWindow.activeSlider, 100, 50, 220, 30, 1, SliderText{L"Opacity", L"", 120.0f * (1)}, c.value, PointerAt(c.mouseX, 60, false, false), &shown);
        EXPECT_FLOAT_EQ(shown, c.shown);
        const std::vector<RecordedDraw> fans = RecordedFans(device);
        ASSERT_EQ(fans.size(), c.filled ? 3u : 2u);
        EXPECT_EQ(fans[0].Color(), boxFill);
        EXPECT_EQ(BorderAfterFan(0), c.border);
        if (c.filled) {
            const DrawBounds fill = BoundsOf(fans[1]);
            EXPECT_EQ(fans[1].Color(), 0x458B5CF6u);
            EXPECT_NEAR(fill.left, 221, 0.01);
            EXPECT_NEAR(fill.right, 221 + 100 * c.shown - 2, 0.01);
            EXPECT_NEAR(fill.top, 51, 0.01);
            EXPECT_NEAR(fill.bottom, 79, 0.01);
        }
        const DrawBounds knob = BoundsOf(fans.back());
        EXPECT_EQ(fans.back().Color(), c.knob);
        EXPECT_NEAR(knob.left, c.knobLeft, 0.01);
        EXPECT_NEAR(knob.right, c.knobLeft + 34, 0.01);
        EXPECT_NEAR(knob.top, 52, 0.01);
        EXPECT_NEAR(knob.bottom, 78, 0.01);
    }
}

TEST_F(Widgets, OnlyTheRedAccentHasItsOwnHoverFillAndText)
{
    const struct Case {
        const char* what;
        ButtonStyle style;
        bool hovered;
        uint32_t fill, border, text;
    } cases[] = {
        {"danger, hovered", ButtonStyle::danger, true, 0xFF281318, red, 0xFFFCA5A5},
        {"plain, hovered", ButtonStyle::plain, true, boxFillHovered, violet, brightText},
        {"danger, mouse away", ButtonStyle::danger, false, boxFill, boxBorder, labelText},
        {"plain, mouse away", ButtonStyle::plain, false, boxFill, boxBorder, labelText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewFrame();
        ActionButton(&device, L"Reset", 100, 50, 200, 34, 1, c.style, PointerAt(c.hovered ? 150.0f : 20.0f, 60, false, false));
        const std::vector<RecordedDraw> fans = RecordedFans(device);
        ASSERT_EQ(fans.size(), 1u);
        EXPECT_EQ(fans[0].Color(), c.fill);
        EXPECT_EQ(BorderAfterFan(0), c.border);
        ASSERT_EQ(DrawnTexts(&labelFont).size(), 1u);
        EXPECT_EQ(DrawnTexts(&labelFont)[0].color, c.text);
    }
}

using namespace real_device;

class WidgetsOnDevice : public RealDeviceTest {};

TEST_F(WidgetsOnDevice, HoveredToggleRowLightensItsBox)
{
    ReleaseUiFonts();  // no label: the box and the switch alone
    const auto toggleWithMouseAt = [](float mouseX) {
        return [mouseX](IDirect3DDevice9* d) { ToggleRow(d, L"Show FPS", 40, 40, 400, 40, 1, true, PointerAt(mouseX, 60, false, false)); };
    };
    const Image normal = Render(Device(), toggleWithMouseAt(-10));
    const Image hovered = Render(Device(), toggleWithMouseAt(200));
    ASSERT_EQ(normal.width, frameWidth);
    ASSERT_EQ(hovered.width, frameWidth);
    EXPECT_EQ(normal.At(46, 60), 0x050509u);
    EXPECT_EQ(hovered.At(46, 60), 0x15151Fu);
    // The switch is on: violet track (392..428), light knob centred at 419.
    EXPECT_EQ(normal.At(397, 60), 0x8B5CF6u);
    EXPECT_EQ(normal.At(419, 60), 0xE8E8F0u);
    EXPECT_EQ(normal.At(30, 60), black);
}

}  // namespace

namespace {

struct ScaleCase {
    const char* name;
    UINT width, height;
    float s;
};
// The settings window's scale at 1080 and 720, and its smallest and largest.
const ScaleCase scaleCases[] = {
    {"1080", 1920, 1080, 1.0f}, {"720", 1280, 720, 720.0f / 1080.0f}, {"0.65", 1280, 720, 0.65f}, {"3.5", 1920, 1080, 3.5f}};

// The pixels where two frames differ: where the one text that tells them apart was drawn.
Extent DifferingExtent(const Image& a, const Image& b, UINT x0, UINT y0, UINT x1, UINT y1)
{
    Extent e;
    for (UINT y = y0; y < y1; ++y)
        for (UINT x = x0; x < x1; ++x)
            if (a.At(x, y) != b.At(x, y)) {
                ++e.lit;
                e.left = std::min<int>(e.left, x), e.right = std::max<int>(e.right, x);
                e.top = std::min<int>(e.top, y), e.bottom = std::max<int>(e.bottom, y);
            }
    return e;
}

// A slider row as the window lays it out (314·s wide, 42·s high): its value stands on the half of
// the track the knob is not on, never under the knob, and inside the track; its label inside the
// label's box. At every scale, for values either side of the middle.
TEST_F(WidgetsOnDevice, SliderValueNeverUnderTheKnobAtEveryScale)
{
    for (const ScaleCase& c : scaleCases) {
        SCOPED_TRACE(c.name);
        CreateUiFonts(Device(), c.s);
        const float x = 40, y = 40, w = RoundToSingle(314 * c.s), h = RoundToSingle(42 * c.s), s = c.s;
        const float tx = RoundToSingle(x + 120 * s), tw = RoundToSingle(w - 120 * s);
        for (float value : {0.0f, 0.3f, 0.49f, 0.5f, 0.8f, 1.0f}) {
            SCOPED_TRACE(value);
            const auto slider = [&](const wchar_t* label, const wchar_t* text) {
                IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), c.width, c.height, [&](IDirect3DDevice9* d) {
                    int32_t active = noActiveSlider;
                    SliderRow(d, 1, active, x, y, w, h, s, SliderText{label, text, 120.0f * (s)}, value, PointerAt(-10, -10, false, false), nullptr);
                });
                Image image = ReadSurface(copy);
                if (copy != nullptr)
                    copy->Release();
                return image;
            };
            const Image shown = slider(L"Visible Rows", L"100%");
            const Extent text = DifferingExtent(shown, slider(L"Visible Rows", L""), 0, 0, c.width, c.height);
            ASSERT_GT(text.lit, 0) << "the value";
            const float knobLeft = tx + (tw - 34 * s) * value, knobRight = knobLeft + 34 * s;
            EXPECT_TRUE(text.right < knobLeft - 1 || text.left > knobRight + 1)
                << "the value " << text.left << ".." << text.right << " under the knob " << knobLeft << ".." << knobRight;
            EXPECT_GT(text.left, tx + s) << "inside the track";
            EXPECT_LT(text.right, tx + tw - s);
            EXPECT_EQ(value < 0.5f, text.left > knobRight) << "on the half away from the knob";
            const Extent label = DifferingExtent(shown, slider(L"", L"100%"), 0, 0, c.width, c.height);
            ASSERT_GT(label.lit, 0) << "the label";
            EXPECT_GE(label.left, static_cast<int>(x + 2 * s) - 1) << "(the texture filter's pixel)";
            EXPECT_LT(label.right, static_cast<int>(x + 114 * s)) << "inside the label's box";
        }
    }
    ReleaseUiFonts();
}

// A choice row: from the right, the › chevron 12·s in, the value, the ‹ chevron, then the label:
// four marks apart from each other along the row's middle. At every scale.
TEST_F(WidgetsOnDevice, ChoiceValueStandsBetweenItsChevronsAtEveryScale)
{
    for (const ScaleCase& c : scaleCases) {
        for (const wchar_t* value : {L"Text", L"ID"}) {  // "ID": as narrow as the values come
            SCOPED_TRACE(std::string(c.name) + " " + Utf8(value));
            CreateUiFonts(Device(), c.s);
            const float x = 40, y = 40, w = RoundToSingle(314 * c.s), h = RoundToSingle(42 * c.s), s = c.s;
            IDirect3DSurface9* copy = RenderToSurfaceOfSize(Device(), c.width, c.height, [&](IDirect3DDevice9* d) {
                ChoiceRow(d, L"Player Color", x, y, w, h, s, value, PointerAt(-10, -10, false, false));
            });
            const Image image = ReadSurface(copy);
            if (copy != nullptr)
                copy->Release();
            // Runs of lit columns in the row's middle band, split by gaps of 4·s or more.
            const int top = static_cast<int>(y + h / 2 - 6 * s), bottom = static_cast<int>(y + h / 2 + 6 * s);
            const int gap = std::max(2, static_cast<int>(4 * s));
            std::vector<std::pair<int, int>> runs;
            int dark = gap;
            for (int column = static_cast<int>(x + 4 * s); column < static_cast<int>(x + w - 3 * s); ++column) {
                const bool lit = LitExtent(image, column, top, column + 1, bottom, 0x40).lit > 0;
                if (lit && dark >= gap)
                    runs.push_back({column, column});
                else if (lit)
                    runs.back().second = column;
                dark = lit ? 0 : dark + 1;
            }
            ASSERT_GE(runs.size(), 4u) << "label, ‹, value, ›";
            const std::pair<int, int> right = runs[runs.size() - 1], left = runs[runs.size() - 3];
            EXPECT_NEAR(right.second, x + w - 12 * s, 2.0f) << "the › chevron's tip 12·s in";
            // A chevron is 3.5·s deep, its lines about 1.5·s thick.
            for (const auto& [run, what] : {std::pair{right, "the › chevron"}, std::pair{left, "the ‹ chevron"}}) {
                EXPECT_GE(run.second - run.first, 3.5f * s - 2) << what;
                EXPECT_LE(run.second - run.first, 5.0f * s + 2) << what << ", no text";
            }
            EXPECT_GT(runs[runs.size() - 2].second - runs[runs.size() - 2].first, 6 * s) << "the value between them";
        }
    }
    ReleaseUiFonts();
}

}  // namespace

// The pass's draw batch: shapes reach the device as one triangle list with the very triangles
// they drew one call at a time, text through one sprite, and a frame drawn batched is the frame
// drawn piece by piece, pixel for pixel, on a real device.
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "family/family_discovery.h"
#include "rail/mod_icons.h"
#include "render/draw_batch.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"
#include "settings_ui/settings_window.h"
#include "ui/toast.h"
#include "ui/widgets.h"
#include "support/real_device.h"

#include <windows.h>

#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using real_device::Image;

// The form that list, fan and strip draws are all reduced to, so that a run of many small draws
// and one merged list can be compared triangle by triangle.
struct Triangle {
    ColorVertex v[3];
};

// Compares bits, not values: position and colour must come through the batch untouched, without
// any rounding tolerance.
bool SameVertex(const ColorVertex& a, const ColorVertex& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The triangles a recorded draw makes, in the order the device makes them.
std::vector<Triangle> TrianglesOf(const DeviceCall& call)
{
    // The recorded arguments are those of DrawPrimitiveUP: args[0] the primitive type, args[1] the
    // number of triangles, not of vertices. A list of n triangles reads 3n vertices, a fan or
    // strip n + 2.
    const auto type = static_cast<D3DPRIMITIVETYPE>(call.args[0]);
    const std::vector<ColorVertex> v = RecordingDevice::VerticesOf<ColorVertex>(call);
    std::vector<Triangle> out;
    for (uint32_t i = 0; i < call.args[1]; ++i) {
        // Fan triangle 2 is v0, v3, v4. Strip triangle 1 is v2, v1, v3: each odd one swaps its
        // first two vertices to keep the winding of the even ones. Whatever is neither list nor
        // fan is read as a strip, so only triangle draws may be passed in.
        if (type == D3DPT_TRIANGLELIST)
            out.push_back({{v[3 * i], v[3 * i + 1], v[3 * i + 2]}});
        else if (type == D3DPT_TRIANGLEFAN)
            out.push_back({{v[0], v[i + 1], v[i + 2]}});
        else if (i % 2 == 0)
            out.push_back({{v[i], v[i + 1], v[i + 2]}});
        else
            out.push_back({{v[i + 1], v[i], v[i + 2]}});
    }
    return out;
}

std::vector<Triangle> TrianglesOfAll(const RecordingDevice& device)
{
    std::vector<Triangle> out;
    // Call order is kept, because where translucent shapes overlap the order of the triangles
    // decides the colour.
    for (const DeviceCall& call : device.CallsTo("DrawPrimitiveUP")) {
        const std::vector<Triangle> part = TrianglesOf(call);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// A little of every shape: strips, fans, lists, the outlines made of lines and arcs.
void DrawShapes(IDirect3DDevice9* device)
{
    // Fractional coordinates and alpha values below 0xFF are mixed in so that a batch that rounded
    // or repacked vertices would show up in the bitwise comparison.
    FillRect(device, 0xFF102030, 10.0f, 12.5f, 200.0f, 40.25f);
    FillRoundRect(device, 0xE60B0B12, 20.0f, 30.0f, 300.0f, 120.0f, 12.0f);
    DrawRoundRectOutline(device, 0x80FFFFFF, 20.0f, 30.0f, 300.0f, 120.0f, 12.0f, 1.5f);
    DrawLine(device, 0xFF8B5CF6, 5.0f, 7.0f, 90.0f, 41.0f, 2.0f);
    FillCircle(device, 0xFF00FF00, 60.0f, 60.0f, 9.0f, 24);
    FillTriangle(device, 0xFFFFFFFF, 1.0f, 1.0f, 15.0f, 11.0f, 6.0f, 15.5f);
    DrawModIcon(device, 3, 150.0f, 90.0f, 0xFFEEEEEE);
}

TEST(DrawBatch, ShapesBecomeOneListOfTheSameTrianglesInTheSameOrder)
{
    RecordingDevice immediate, batched;
    DrawShapes(&immediate);
    BeginDrawBatch(&batched);
    DrawShapes(&batched);
    EXPECT_TRUE(batched.CallsTo("DrawPrimitiveUP").empty()) << "nothing reaches the device before the end";
    EndDrawBatch();

    const std::vector<DeviceCall> draws = batched.CallsTo("DrawPrimitiveUP");
    // Must stop the test on failure, since draws[0] is read next.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].args[0], static_cast<uint32_t>(D3DPT_TRIANGLELIST));
    EXPECT_EQ(batched.fvf, colorVertexFormat);
    const std::vector<Triangle> expected = TrianglesOfAll(immediate), got = TrianglesOf(draws[0]);
    // Guards against a hollow pass: two empty recordings would also match. More than 50 separate
    // draws have to fold into the single one above.
    ASSERT_GT(immediate.CallsTo("DrawPrimitiveUP").size(), 50u);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t t = 0; t < got.size(); ++t)
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(SameVertex(got[t].v[k], expected[t].v[k])) << "triangle " << t << " vertex " << k;
    // The one end matches the one begin, so the device is back to immediate drawing.
    EXPECT_FALSE(IsBatchingOn(&batched));
}

TEST(DrawBatch, NestsOnOneDeviceAndLeavesOtherDevicesImmediate)
{
    RecordingDevice device, other;
    BeginDrawBatch(&device);
    // Nor may it count as a nesting level: the device's two begins are closed by the two ends
    // below, and a third level would leave the shapes unsubmitted at the second.
    BeginDrawBatch(&other);  // ignored: the batch belongs to the first device
    FillRect(&other, 0xFFFFFFFF, 0, 0, 4, 4);
    EXPECT_EQ(other.CallsTo("DrawPrimitiveUP").size(), 1u) << "another device draws at once";
    BeginDrawBatch(&device);
    FillRect(&device, 0xFFFFFFFF, 0, 0, 4, 4);
    EndDrawBatch();
    EXPECT_TRUE(device.CallsTo("DrawPrimitiveUP").empty()) << "an inner end submits nothing";
    FillRect(&device, 0xFFFFFFFF, 8, 0, 4, 4);
    EndDrawBatch();
    // Both rectangles, one queued inside the inner pair and one after it, leave in the same call.
    EXPECT_EQ(device.CallsTo("DrawPrimitiveUP").size(), 1u);
    EndDrawBatch();  // one too many: harmless
    FillRect(&device, 0xFFFFFFFF, 0, 0, 4, 4);
    // One call from the batch plus one immediate call. The surplus end must not have upset the
    // nesting count, or this rectangle would be queued or lost.
    EXPECT_EQ(device.CallsTo("DrawPrimitiveUP").size(), 2u) << "after the batch, shapes draw at once again";
}

// A member's icon draws on the device itself: what the batch holds must be on screen first.
void __cdecl DrawForeignIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t)
{
    FillCircle(device, 0xFFFF0000, cx, cy, 5.0f, 8);  // the batch is set aside: drawn at once
    ColorVertex v[3] = {{cx, cy, 0, 1, 0xFF00FF00}, {cx + 4, cy, 0, 1, 0xFF00FF00}, {cx, cy + 4, 0, 1, 0xFF00FF00}};
    // Goes straight to the device, past the batch. Shapes still queued at this point would reach
    // the screen after the icon and cover it.
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof v[0]);
}

TEST(DrawBatch, WhatIsQueuedIsDrawnBeforeAMembersIcon)
{
    RecordingDevice device;
    FamilyMember entry = {};
    entry.drawIcon = DrawForeignIcon;
    BeginDrawBatch(&device);
    FillRect(&device, 0xFF111111, 0, 0, 50, 50);
    EXPECT_TRUE(DrawDiscoveredModIcon(entry, &device, 20, 20, 0xFFFFFFFF));
    FillRect(&device, 0xFF222222, 0, 60, 50, 50);
    EndDrawBatch();
    const std::vector<DeviceCall> draws = device.CallsTo("DrawPrimitiveUP");
    // Three draws at least: the rectangle before, something of the icon, the rectangle after. The
    // two rectangles have colours of their own, so the first and last draw can be told apart, and
    // the second shows that queued drawing still works after the icon.
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(RecordingDevice::VerticesOf<ColorVertex>(draws.front())[0].diffuse, 0xFF111111u);
    EXPECT_EQ(RecordingDevice::VerticesOf<ColorVertex>(draws.back())[0].diffuse, 0xFF222222u);
}

// Frames drawn both ways on a real device at the game's sizes.
class DrawBatchOnDevice : public real_device::RealDeviceTest {
protected:
    void SetUp() override
    {
        RealDeviceTest::SetUp();
        // These are fixed addresses of the game; they have to be usable before WriteU32 below
        // stores to one of them.
        ASSERT_TRUE(MakeGameMemoryUsable(game::mainWindowHandle, 4));
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsFrozenByte, 1));
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize));
        WriteU32(game::mainWindowHandle, 0);
        settings = ScoreboardSettings{};
        SetSettingsPath("");  // nothing saved from here
        panelState = ScoreboardPanelState{};
        // Forty rows are more than the 22 or 14 the scoreboard cases allow, so there is something
        // to scroll.
        FillServer(40);
    }
    void TearDown() override
    {
        settingsMode.open = false;
        settings = ScoreboardSettings{};
        // Overwrites the message the toast case leaves in shared state with one dated five seconds
        // back.
        ShowToast(L"", GetTickCount() - 5000);
    }

    static void FillServer(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            PlayerRow& row = playerSnapshot.rows[i];
            // Cleared first, so that no field of an earlier fill survives.
            row = PlayerRow{};
            row.id = i;
            // Rows 0, 3, 6 and so on get the long name; snprintf cuts it to the field if it does
            // not fit.
            std::snprintf(row.name, sizeof row.name, i % 3 ? "Player_%d" : "A_Rather_Long_Player_Name_%d", i);
            // Works on the name just written, so it has to follow the snprintf.
            WidenPlayerName(row);
            // Falls from 500 in row 0 to -7 in row 39, so a negative score is drawn too.
            row.score = 500 - i * 13;
            // Reads as 20 + ((i * 7) % 200): row 28 gives 216, row 29 starts over at 23.
            row.ping = 20 + i * 7 % 200;
            row.color = i % 2 ? 0xFF3366CC : 0xFFE0A030;
            row.nameColor = row.color;  // both read on the panel as they are
            row.isLocal = i == 0;
        }
        playerSnapshot.rowCount = count;
    }

    // The same drawing with and without a batch around it; the number of pixels that differ.
    int DifferingPixels(UINT width, UINT height, const std::function<void(IDirect3DDevice9*)>& draw,
                        const char* screenshot)
    {
        // The frame-rate read-out starts again each time, so both frames show the same.
        const Image immediate = RenderImage(width, height,
                                            [&](IDirect3DDevice9* d) {
                                                ResetFrameRateMeter();
                                                draw(d);
                                            },
                                            nullptr);
        const Image batched = RenderImage(width, height,
                                          [&](IDirect3DDevice9* d) {
                                              ResetFrameRateMeter();
                                              BeginDrawBatch(d);
                                              draw(d);
                                              // Ends inside the callback, so that the queued
                                              // shapes are submitted before the surface is read.
                                              EndDrawBatch();
                                          },
                                          screenshot);
        EXPECT_EQ(immediate.pixels.size(), static_cast<size_t>(width) * height);
        // -1 can never pass for "no pixel differs", and the loop below may index both images
        // alike.
        if (immediate.pixels.size() != batched.pixels.size())
            return -1;
        int differing = 0, lit = 0;
        for (size_t i = 0; i < immediate.pixels.size(); ++i) {
            // The top byte, alpha, is left out; only the visible colour counts.
            const uint32_t a = immediate.pixels[i] & 0xFFFFFF, b = batched.pixels[i] & 0xFFFFFF;
            // Counts the pixels that are not black, so that two blank frames cannot pass as equal.
            lit += a != 0;
            // The increment runs only for unequal pixels: with 20 of them, 8 are reported and 20
            // returned.
            if (a != b && differing++ < 8)
                ADD_FAILURE() << screenshot << ": pixel (" << i % width << ", " << i / width << ") " << std::hex << a
                              << " piecemeal, " << b << " batched";
        }
        EXPECT_GT(lit, 1000) << screenshot << ": the drawing must show something";
        return differing;
    }

    Image RenderImage(UINT width, UINT height, const std::function<void(IDirect3DDevice9*)>& draw,
                      const char* screenshot)
    {
        IDirect3DSurface9* copy = real_device::RenderToSurfaceOfSize(Device(), width, height, draw);
        Image image = real_device::ReadSurface(copy);
        if (copy != nullptr && screenshot != nullptr)
            real_device::SaveSurfacePng(copy, real_device::ScreenshotFolder() + screenshot);
        // The surface is ours to release, but only after both the pixel read and the screenshot
        // are done with it.
        if (copy != nullptr)
            copy->Release();
        return image;
    }
};

void DrawPanelFrame(IDirect3DDevice9* device)
{
    DrawScoreboardPanel(device, FrameInput{}, GetTickCount());
}

void DrawWindowFrame(IDirect3DDevice9* device, float mouseX, float mouseY)
{
    // Opened here on every draw; the test's loop closes it again, so that the next case does not
    // start with the window open.
    settingsMode.open = true;
    FrameInput input = {};
    input.mouseX = mouseX;
    input.mouseY = mouseY;
    DrawSettingsWindow(device, input, GetTickCount());
}

// Text over a shape over text, texts of several fonts touching: each must land in its order.
void DrawLayered(IDirect3DDevice9* device)
{
    // This drawing uses the fonts directly, without the panel or window around it, so it creates
    // them itself.
    CreateScoreboardFonts(device, 1.0f);
    for (int i = 0; i < 6; ++i) {
        const float y = 20.0f + 40.0f * static_cast<float>(i);
        DrawTextLeft(scoreboardFonts.row, L"Under_the_bar_0123", 10, y, 300, 30, 0xFFFFFFFF);
        // Even rows have an opaque bar, odd ones a translucent bar. Text drawn late would show
        // through the first and blend wrongly with the second.
        FillRect(device, i % 2 ? 0xC0202040 : 0xFF000000, 60, y + 4, 90, 22);  // over part of that text
        DrawTextLeft(i % 2 ? scoreboardFonts.title : scoreboardFonts.caption, L"On top", 70, y, 200, 30, 0xFFE0A030);
        // Half transparent, so swapping it with the text beneath changes the pixels wherever
        // glyphs overlap.
        DrawTextLeft(scoreboardFonts.rowBold, L"Touching", 150, y + 10, 200, 30, 0x80FF40FF);  // over "On top"'s box
        FillRoundRect(device, 0x6040C040, 300, y, 120, 30, 8);                     // clear of any text
    }
}

TEST_F(DrawBatchOnDevice, EveryFrameIsThePiecemealFramePixelForPixel)
{
    // prepare runs once per case and draw twice, immediate and batched. State that both frames
    // must share belongs in prepare.
    const struct Case {
        const char* name;
        UINT width, height;
        std::function<void(IDirect3DDevice9*)> draw;
        std::function<void()> prepare;
    } cases[] = {
        {"scoreboard_1080", 1920, 1080, DrawPanelFrame, [] { settings.maxRows = 22; }},
        {"scoreboard_720_scrolled", 1280, 720, DrawPanelFrame,
         [] {
             settings.maxRows = 14;
             // Nothing in the loop resets this or maxRows, so they carry over into the later cases
             // unless a draw changes them.
             panelState.scrollTop = 9;
             panelState.selectedId = 12;
         }},
        {"scoreboard_toast", 1280, 720,
         [](IDirect3DDevice9* d) {
             DrawPanelFrame(d);
             // Fixed times, shown at 1000 and drawn at 1500, give the toast the same age of 500 ms
             // in both frames, which the real clock would not.
             DrawToast(d, 1500);
         },
         [] { ShowToast(L"Settings saved over the scoreboard", 1000); }},
        {"settings_window", 1920, 1080, [](IDirect3DDevice9* d) { DrawWindowFrame(d, 700.0f, 420.0f); }, [] {}},
        {"settings_window_720", 1280, 720, [](IDirect3DDevice9* d) { DrawWindowFrame(d, 10.0f, 10.0f); }, [] {}},
        {"layered_texts_and_shapes", 640, 360, DrawLayered, [] {}},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::string screenshot = std::string("batch_") + c.name + ".png";
        // EXPECT rather than ASSERT, so one failing case still lets the others run and save their
        // screenshots.
        EXPECT_EQ(DifferingPixels(c.width, c.height, c.draw, screenshot.c_str()), 0) << c.name;
        settingsMode.open = false;
    }
}

}  // namespace

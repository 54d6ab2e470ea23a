#include "settings_ui/settings_mode.h"

#include "fakes/fake_game_memory.h"
#include "support/frame_hook_stand_in.h"
#include "game/game_addresses.h"
#include "ui/input_capture.h"
#include "ui/widgets.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

volatile uint8_t& ControlsByte() { return *reinterpret_cast<volatile uint8_t*>(game::controlsFrozenByte); }
uint8_t* ControlsBlock() { return reinterpret_cast<uint8_t*>(game::controlsStateBlock); }

// Looks at the controlsStateSize bytes of the block only, not at the four guard bytes behind it.
bool BlockFilledWith(uint8_t value)
{
    for (uint32_t i = 0; i < game::controlsStateSize; ++i)
        if (ControlsBlock()[i] != value)
            return false;
    return true;
}

class SettingsModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsFrozenByte, 1));
        // Four bytes more than the block, so that clearing too much shows up as a changed byte
        // instead of a crash.
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize + 4));
        ControlsByte() = 0;
        // A non-zero pattern tells a cleared block (0) from an untouched one (0xAB).
        std::memset(ControlsBlock(), 0xAB, game::controlsStateSize + 4);
        settingsMode = SettingsModeState{};
    }
    void TearDown() override { CloseSettings(); }

    // As a member it exists before SetUp and outlives TearDown, so the hook is still stood in for
    // when CloseSettings runs.
    FrameHookStandIn frameHook_;
};

TEST_F(SettingsModeTest, CommandOpensThenClosesFreezingAndReleasingTheControls)
{
    ToggleSettingsCommand("");
    EXPECT_TRUE(settingsMode.open);
    EXPECT_TRUE(IsSettingsOpen());
    EXPECT_TRUE(IsInputHeldBy(settingsHolder));
    EXPECT_EQ(ControlsByte(), 1);
    EXPECT_TRUE(BlockFilledWith(0)) << "no key held at opening keeps acting";
    EXPECT_EQ(ControlsBlock()[game::controlsStateSize], 0xAB) << "only 24 bytes are cleared";

    // A fresh pattern, because the block is all zeros by now and a second clearing at release
    // would go unnoticed.
    std::memset(ControlsBlock(), 0xCD, game::controlsStateSize);
    ToggleSettingsCommand("ignored text");
    EXPECT_FALSE(settingsMode.open);
    EXPECT_FALSE(IsSettingsOpen());
    EXPECT_FALSE(IsInputHeldBy(settingsHolder));
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_TRUE(BlockFilledWith(0xCD)) << "release leaves the block alone";
}

// Another mod took the game's frame call: the window could never be drawn, so neither the command
// nor a family member's call through our record opens it or freezes anything (the client's cursor
// calls are seen in the game, see the in-game settings tests).
TEST_F(SettingsModeTest, WithoutTheFrameHookTheCommandAndTheRecordLeaveTheControlsAlone)
{
    FrameHookStandIn noFrameHook(false);
    ToggleSettingsCommand("");
    EXPECT_FALSE(settingsMode.open);
    EXPECT_FALSE(IsInputHeldBy(settingsHolder));
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_TRUE(BlockFilledWith(0xAB));
    ToggleSettingsCommand("");
    EXPECT_FALSE(settingsMode.open) << "nor does a second one";
    // Once without a position and once with one, since both ways in must be refused.
    for (float x : {-1.0f, 200.0f}) {
        OpenSettingsAt(x, 150.0f);
        EXPECT_FALSE(settingsMode.open) << x;
        EXPECT_EQ(settingsMode.openings, 0u);
        EXPECT_FALSE(IsInputHeldBy(settingsHolder));
        EXPECT_EQ(ControlsByte(), 0);
        EXPECT_TRUE(BlockFilledWith(0xAB));
    }
}

// Each opening is counted, and asks for the window's corner only with two coordinates that are not
// negative (the window goes there at its first frame, see the window's tests).
TEST_F(SettingsModeTest, OpenAtAsksForTheCornerOnlyForTwoNonNegativeCoordinates)
{
    struct Case {
        float x, y;
        bool placed;
    } cases[] = {{-1, -1, false}, {100, -5, false}, {-3, 40, false}, {0, 0, true}, {320, 240, true}};
    // The window is not closed between the cases, so a call while it is already open counts as an
    // opening too.
    for (const Case& c : cases) {
        const uint32_t openings = settingsMode.openings;
        OpenSettingsAt(c.x, c.y);
        EXPECT_TRUE(settingsMode.open);
        EXPECT_EQ(settingsMode.openings, openings + 1);
        EXPECT_EQ(settingsMode.placeRequested, c.placed) << c.x << "," << c.y;
        if (c.placed) {
            EXPECT_EQ(settingsMode.placeX, c.x);
            EXPECT_EQ(settingsMode.placeY, c.y);
        }
    }
    // The last case left the window open with a corner requested: the first command closes it, and
    // the second opens it and must drop that request.
    ToggleSettingsCommand("");
    ToggleSettingsCommand("");
    EXPECT_FALSE(settingsMode.placeRequested) << "the command opens the window where it was";
}

TEST_F(SettingsModeTest, OpenAtWhileOpenRunsTheOpeningAgain)
{
    OpenSettingsAt(-1, -1);
    // Stands for something else unfreezing the controls while the window is open; the second call
    // must freeze them again.
    ControlsByte() = 0;
    OpenSettingsAt(-1, -1);
    EXPECT_TRUE(settingsMode.open);
    EXPECT_EQ(ControlsByte(), 1);
    EXPECT_TRUE(IsInputHeldBy(settingsHolder));
}

TEST_F(SettingsModeTest, CloseWhileClosedDoesNothing)
{
    // 7 is neither the frozen value 1 nor the usual 0, so a close that wrote either of them would
    // be noticed.
    ControlsByte() = 7;
    CloseSettings();
    EXPECT_FALSE(settingsMode.open);
    EXPECT_EQ(ControlsByte(), 7);

    OpenSettingsAt(-1, -1);
    EXPECT_EQ(ControlsByte(), 1);
    CloseSettings();
    EXPECT_FALSE(settingsMode.open);
    EXPECT_EQ(ControlsByte(), 7) << "the byte as the opening found it";
    // A second round from 0 shows that the byte is remembered anew at each opening: a 7 kept from
    // the first round would come back here.
    ControlsByte() = 0;
    OpenSettingsAt(-1, -1);
    CloseSettings();
    EXPECT_EQ(ControlsByte(), 0);
}

}  // namespace

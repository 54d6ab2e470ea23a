#include "settings_ui/settings_mode.h"

#include "fakes/fake_game_memory.h"
#include "support/frame_hook_stand_in.h"
#include "game/game_addresses.h"
#include "settings_ui/widgets.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

volatile uint8_t& ControlsByte() { return *reinterpret_cast<volatile uint8_t*>(game::controlsFrozenByte); }
uint8_t* ControlsBlock() { return reinterpret_cast<uint8_t*>(game::controlsStateBlock); }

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
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize + 4));
        ControlsByte() = 0;
        std::memset(ControlsBlock(), 0xAB, game::controlsStateSize + 4);
        SettingsMode = false;
        controlsFrozenByUs = false;
        SettingsWindowState = {};
    }
    void TearDown() override { CloseSettings(); }

    FrameHookStandIn frameHook_;
};

TEST_F(SettingsModeTest, CommandOpensThenClosesFreezingAndReleasingTheControls)
{
    ToggleSettingsCommand("");
    EXPECT_TRUE(SettingsMode);
    EXPECT_TRUE(IsSettingsOpen());
    EXPECT_TRUE(controlsFrozenByUs);
    EXPECT_EQ(ControlsByte(), 1);
    EXPECT_TRUE(BlockFilledWith(0)) << "no key held at opening keeps acting";
    EXPECT_EQ(ControlsBlock()[game::controlsStateSize], 0xAB) << "only 24 bytes are cleared";

    std::memset(ControlsBlock(), 0xCD, game::controlsStateSize);
    SettingsWindowState.dragging = true;
    ActiveSliderId = 3;
    ToggleSettingsCommand("ignored text");
    EXPECT_EQ(ActiveSliderId, -1) << "a slider dragged at closing lets go";
    EXPECT_FALSE(SettingsMode);
    EXPECT_FALSE(IsSettingsOpen());
    EXPECT_FALSE(controlsFrozenByUs);
    EXPECT_FALSE(SettingsWindowState.dragging);
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_TRUE(BlockFilledWith(0xCD)) << "release leaves the block alone";
}

// Another mod took the game's frame call: the window could never be drawn, so the command freezes
// nothing (the client's cursor calls are seen in the game, see the in-game settings tests).
TEST_F(SettingsModeTest, WithoutTheFrameHookTheCommandLeavesTheControlsAlone)
{
    FrameHookStandIn noFrameHook(false);
    ToggleSettingsCommand("");
    EXPECT_FALSE(SettingsMode);
    EXPECT_FALSE(controlsFrozenByUs);
    EXPECT_EQ(ControlsByte(), 0);
    EXPECT_TRUE(BlockFilledWith(0xAB));
    ToggleSettingsCommand("");
    EXPECT_FALSE(SettingsMode) << "nor does a second one";
}

TEST_F(SettingsModeTest, OpenAtMovesTheWindowOnlyForTwoNonNegativeCoordinates)
{
    struct Case {
        float x, y;
        float expectedX, expectedY;
    } cases[] = {{-1, -1, 50, 60}, {100, -5, 50, 60}, {-3, 40, 50, 60}, {0, 0, 0, 0}, {320, 240, 320, 240}};
    for (const Case& c : cases) {
        SettingsWindowState.x = 50;
        SettingsWindowState.y = 60;
        OpenSettingsAt(c.x, c.y);
        EXPECT_TRUE(SettingsMode);
        EXPECT_EQ(SettingsWindowState.x, c.expectedX) << c.x << "," << c.y;
        EXPECT_EQ(SettingsWindowState.y, c.expectedY) << c.x << "," << c.y;
    }
}

TEST_F(SettingsModeTest, OpenAtWhileOpenRunsTheOpeningAgain)
{
    OpenSettingsAt(-1, -1);
    ControlsByte() = 0;
    OpenSettingsAt(-1, -1);
    EXPECT_TRUE(SettingsMode);
    EXPECT_EQ(ControlsByte(), 1);
    EXPECT_TRUE(controlsFrozenByUs);
}

// The left button through the system's input queue, as a player's mouse would press it.
bool PressLeftButton(bool down)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    if (SendInput(1, &input, sizeof input) != 1)
        return false;
    for (int i = 0; i < 200; ++i) {
        if (((GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0) == down)
            return true;
        Sleep(10);
    }
    return false;
}

TEST_F(SettingsModeTest, APressHeldAtOpeningIsRememberedSoItIsNoClick)
{
    ASSERT_TRUE(PressLeftButton(true));
    ToggleSettingsCommand("");
    EXPECT_TRUE(SettingsWindowState.prevMouseDown);
    CloseSettings();
    ASSERT_TRUE(PressLeftButton(false));
    OpenSettingsAt(-1, -1);
    EXPECT_FALSE(SettingsWindowState.prevMouseDown);
}

TEST_F(SettingsModeTest, CloseWhileClosedDoesNothing)
{
    ControlsByte() = 7;
    CloseSettings();
    EXPECT_FALSE(SettingsMode);
    EXPECT_EQ(ControlsByte(), 7);

    OpenSettingsAt(-1, -1);
    CloseSettings();
    EXPECT_FALSE(SettingsMode);
    EXPECT_EQ(ControlsByte(), 0);
}

}  // namespace

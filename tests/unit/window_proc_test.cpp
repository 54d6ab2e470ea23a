/*
 * Checks the two window procedures that sit between a game window and its own handler, one for the
 * scoreboard and one for the rail. The first tests call the scoreboard's input filter directly
 * with packed message parameters and look at its return value and the scroll position. The rest
 * subclass a real window and compare what reaches the recording procedure underneath with what was
 * sent. The scroll position, the panel rectangle, the wheel total and the recorded list are
 * globals, so each test sets those it depends on and puts back those it changed.
 */
#include "game/game_window_proc.h"
#include "game/rail_window_proc.h"

#include "scoreboard/panel_state.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Negative coordinates survive as 16-bit two's complement: -20 is packed as 0xFFEC, and only a
// signed read of the half gives -20 back.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
// The delta belongs in the high word, with the key flags in the low word left at zero; -120 is
// packed as 0xFF88.
WPARAM Wheel(int delta) { return MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))); }

TEST(PanelInput, WheelScrollsThreeRowsPerWholeNotchAndIsAlwaysConsumed)
{
    struct Case {
        int32_t top;
        int delta;
        int32_t expected;
    } cases[] = {
        {5, 120, 2},     // away from the player: toward the top
        {2, 120, 0},     // clamped at the top
        {0, -120, 3},    // toward the player: down
        {4, 60, 4},      // half a notch: nothing
        {4, -60, 4},
        {3, 179, 0},     // notches truncate toward zero
        {3, -179, 6},
        {10, 240, 4},
        {10, -360, 19},  // the bottom limit is the panel's
        {0, 120, 0},
    };
    for (const Case& c : cases) {
        // The expected row is top - 3 * (delta / 120) with integer division, held at 0: from 3,
        // -179 is one whole notch down, giving 6, and from 10, -360 is three, giving 19.
        scrollTop = c.top;
        // Consumption does not depend on movement: half a notch, or a notch up at row 0, moves
        // nothing and still must return true.
        EXPECT_TRUE(ConsumePanelInput(WM_MOUSEWHEEL, Wheel(c.delta), Point(10, 10))) << c.delta;
        EXPECT_EQ(scrollTop, c.expected) << "from " << c.top << " by " << c.delta;
    }
    scrollTop = 0;
}

TEST(PanelInput, LeftClicksOverThePanelEdgesIncludedAreConsumed)
{
    // Reaches into negative client coordinates, so the signed reading of lParam shows.
    PanelRect = {-20.0f, -10.0f, 320.0f, 210.0f};  // right edge 300, bottom edge 200
    struct Case {
        UINT message;
        int x, y;
        bool consumed;
    } cases[] = {
        {WM_LBUTTONDOWN, 300, 200, true},   // bottom-right corner, on the edge
        {WM_LBUTTONDOWN, 301, 200, false},  // a pixel right of it
        {WM_LBUTTONDOWN, 300, 201, false},  // a pixel below it
        {WM_LBUTTONDOWN, -20, -10, true},   // top-left corner
        {WM_LBUTTONDOWN, -21, 0, false},
        {WM_LBUTTONDOWN, 0, -11, false},
        {WM_LBUTTONDOWN, -5, -3, true},
        {WM_LBUTTONUP, 150, 100, true},
        {WM_LBUTTONDBLCLK, 150, 100, true},
        {WM_LBUTTONUP, 400, 100, false},
        {WM_RBUTTONDOWN, 150, 100, false},  // other buttons and keys are the game's
        {WM_RBUTTONUP, 150, 100, false},
        {WM_MBUTTONDOWN, 150, 100, false},
        {WM_MOUSEMOVE, 150, 100, false},
        {WM_KEYDOWN, 150, 100, false},
        {WM_CHAR, 150, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsumePanelInput(c.message, 0, Point(c.x, c.y)), c.consumed)
            << "message " << c.message << " at " << c.x << "," << c.y;
    PanelRect = {};
}

// A real window whose own procedure records what reaches it.
std::vector<UINT> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creating, subclassing and destroying a window send messages of their own, so only the kinds
    // the tests send are recorded and exact comparisons stay possible.
    if (message == WM_MOUSEWHEEL || message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_RBUTTONDOWN)
        received.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

class GameWindow : public ::testing::Test {
protected:
    // The class stays registered for the whole process, so in later tests registering it again
    // fails and the first registration serves; the check on the window handle is what catches a
    // real failure.
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "WindowProcTest";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("WindowProcTest", "game", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        received.clear();
        PanelRect = {0, 0, 64, 64};
    }
    void TearDown() override
    {
        // Done while the window still exists, so that no installed state carries over into the
        // next test's window.
        RestoreGameWindowProc();
        DestroyWindow(window_);
        PanelRect = {};
    }
    // SendMessage to a window of the same thread calls its procedure directly, so the records are
    // complete on return without a message loop. Both clicks lie inside the panel rectangle from
    // the setup.
    void SendGameInput()
    {
        SendMessageA(window_, WM_MOUSEWHEEL, Wheel(120), Point(5, 5));
        SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        SendMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5));
        SendMessageA(window_, WM_KEYDOWN, VK_TAB, 0);
    }
    // GWL_WNDPROC with a LONG result holds a pointer only in a 32-bit build. The ANSI call matches
    // the ANSI class, so the plain address comes back and can be compared.
    WNDPROC CurrentProc() { return reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)); }

    HWND window_ = nullptr;
};

TEST_F(GameWindow, WhileTheClientListIsNotRequestedEveryMessageReachesTheGame)
{
    InstallGameWindowProcOn(window_);
    ASSERT_EQ(CurrentProc(), &GameWindowProc);
    // Started away from 0 so that a wrongly consumed notch would show, as row 2.
    scrollTop = 5;
    SendGameInput();
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN}));
    EXPECT_EQ(scrollTop, 5);
    scrollTop = 0;
}

TEST_F(GameWindow, InstalledOnceAndPutBackAtDetach)
{
    InstallGameWindowProcOn(window_);
    InstallGameWindowProcOn(window_);  // the next panel draw: nothing more
    SendMessageA(window_, WM_KEYDOWN, VK_TAB, 0);
    // A second install that saved the current procedure again would save the hook as its own
    // predecessor, and this key would never arrive exactly once.
    EXPECT_EQ(received.size(), 1u);

    RestoreGameWindowProc();
    EXPECT_EQ(CurrentProc(), &RecordingProc);
    RestoreGameWindowProc();  // nothing left to restore
    EXPECT_EQ(CurrentProc(), &RecordingProc);

    InstallGameWindowProcOn(nullptr);
    EXPECT_EQ(CurrentProc(), &RecordingProc);
}

TEST_F(GameWindow, DetachAfterTheWindowIsGoneDoesNothing)
{
    InstallGameWindowProcOn(window_);
    DestroyWindow(window_);
    RestoreGameWindowProc();
    // Keeps the teardown from destroying a stale handle; DestroyWindow on null merely fails.
    window_ = nullptr;
}

TEST_F(GameWindow, RailCollectsWheelMovementAndPassesEverythingOn)
{
    railWheelAccumulator = 0;
    InstallRailWindowProcOn(window_);
    ASSERT_EQ(CurrentProc(), &RailWindowProc);
    InstallRailWindowProcOn(window_);  // once per window

    SendMessageA(window_, WM_MOUSEWHEEL, Wheel(120), 0);
    SendMessageA(window_, WM_MOUSEWHEEL, Wheel(-60), 0);
    SendMessageA(window_, WM_MOUSEWHEEL, Wheel(240), 0);
    SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
    // Raw deltas are summed, not whole notches: 120 - 60 + 240 = 300, so the half notch counts.
    EXPECT_EQ(railWheelAccumulator, 300);
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_MOUSEWHEEL, WM_LBUTTONDOWN}));

    // The scoreboard's procedure on top passes on to the rail's, which passes on to the game's.
    InstallGameWindowProcOn(window_);
    received.clear();
    SendMessageA(window_, WM_MOUSEWHEEL, Wheel(-120), 0);
    // 300 - 120 = 180: the message passed through both procedures and was added once.
    EXPECT_EQ(railWheelAccumulator, 180);
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL}));
    railWheelAccumulator = 0;
}

}  // namespace

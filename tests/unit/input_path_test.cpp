// The one input path: the game window's one subclass and its filter (what the panel keeps from the
// game while it is shown, what is noted for the next frame), and the frame's input built from it
// (wheel notches and their rest, typed characters and keys, buttons against the previous frame).
#include "plugin/input_path.h"

#include "client/client_module.h"
#include "fakes/fake_client_image.h"
#include "game/game_window.h"
#include "scoreboard/panel_state.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
WPARAM Wheel(int delta) { return MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))); }

// The loaded client is a fake whose list is requested (TAB held) or not.
class WithClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(image_.valid());
        saved_ = loadedClient;
        loadedClient = image_.AsClient(1);
        scoreboard_ = image_.PlaceObject(GetAddressBook(1)->scoreboardObjectSlot);
        TakeFrameInput(false);  // nothing left over from earlier tests
    }
    void TearDown() override
    {
        loadedClient = saved_;
        panelState.rect = {};
        TakeFrameInput(false);
    }
    void RequestList(bool requested) { *reinterpret_cast<uint32_t*>(scoreboard_) = requested ? 1 : 0; }

    FakeClientImage image_;
    ClientModule saved_;
    uintptr_t scoreboard_ = 0;
};

using PanelInput = WithClient;

// Button messages over the panel, or over its open menu where that reaches past it, are the
// panel's; the wheel is, anywhere.
TEST_F(PanelInput, ButtonMessagesOverTheShownPanelEdgesIncludedAreKeptFromTheGame)
{
    RequestList(true);
    // Reaches into negative client coordinates, so the signed reading of lParam shows.
    panelState.rect = {-20.0f, -10.0f, 320.0f, 210.0f};  // right edge 300, bottom edge 200
    struct Case {
        UINT message;
        int x, y;
        bool kept;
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
        {WM_RBUTTONDOWN, 150, 100, true},   // the right button opens the player menu
        {WM_RBUTTONUP, 150, 100, true},
        {WM_RBUTTONDBLCLK, 150, 100, true},
        {WM_RBUTTONDOWN, 301, 100, false},
        {WM_MBUTTONDOWN, 150, 100, false},  // other buttons and keys are the game's
        {WM_MOUSEMOVE, 150, 100, false},
        {WM_KEYDOWN, 150, 100, false},
        {WM_CHAR, 150, 100, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterGameWindowMessage(c.message, 0, Point(c.x, c.y)), c.kept)
            << "message " << c.message << " at " << c.x << "," << c.y;
    EXPECT_TRUE(FilterGameWindowMessage(WM_MOUSEWHEEL, Wheel(120), Point(900, 900))) << "the wheel, anywhere";

    // The menu opened near the panel's right edge reaches past it.
    panelState.menu.open = true;
    panelState.menu.x = 250.0f, panelState.menu.y = 150.0f, panelState.menu.w = 210.0f, panelState.menu.h = 130.0f;
    EXPECT_TRUE(FilterGameWindowMessage(WM_LBUTTONDOWN, 0, Point(460, 280))) << "the menu's far corner";
    EXPECT_TRUE(FilterGameWindowMessage(WM_RBUTTONUP, 0, Point(400, 200)));
    EXPECT_FALSE(FilterGameWindowMessage(WM_LBUTTONDOWN, 0, Point(461, 200)));
    panelState.menu.open = false;
    EXPECT_FALSE(FilterGameWindowMessage(WM_LBUTTONDOWN, 0, Point(400, 200))) << "a closed menu keeps nothing";
    panelState.menu = PanelMenu{};

    RequestList(false);
    EXPECT_FALSE(FilterGameWindowMessage(WM_LBUTTONDOWN, 0, Point(150, 100))) << "the list is not shown";
    EXPECT_FALSE(FilterGameWindowMessage(WM_MOUSEWHEEL, Wheel(120), Point(150, 100)));
}

// Find mode and the player menu hold the panel with TAB up or down, and keep every key and
// character from the game (the keys are theirs) but TAB, which the client's list follows as always.
TEST_F(PanelInput, WhileThePanelIsHeldEveryKeyButTabIsKeptFromTheGame)
{
    struct Case {
        UINT message;
        WPARAM key;
        bool kept;
    } cases[] = {
        {WM_KEYDOWN, 'A', true},       {WM_KEYUP, 'A', true},         {WM_CHAR, 'a', true},
        {WM_DEADCHAR, 0xB4, true},     {WM_KEYDOWN, VK_RETURN, true}, {WM_KEYDOWN, VK_ESCAPE, true},
        {WM_CHAR, 0x1B, true},         {WM_KEYDOWN, VK_F6, true},     {WM_KEYDOWN, 'T', true},
        {WM_KEYDOWN, VK_TAB, false},   {WM_KEYUP, VK_TAB, false},     {WM_SYSKEYDOWN, VK_MENU, false},
        {WM_MOUSEMOVE, 0, false},
    };
    for (PanelHolder holder : {findHolder, menuHolder})
        for (bool listRequested : {true, false}) {
            RequestList(listRequested);
            panelState.hold.holders = holder;
            for (const Case& c : cases)
                EXPECT_EQ(FilterGameWindowMessage(c.message, c.key, 0), c.kept)
                    << "holder " << int(holder) << " message " << c.message << " key " << c.key
                    << (listRequested ? " TAB held" : " TAB up");
            panelState.hold.holders = 0;
            for (const Case& c : cases)
                EXPECT_FALSE(FilterGameWindowMessage(c.message, c.key, 0)) << "not held: message " << c.message;
        }
    TakeFrameInput(false);
}

using FrameInputs = WithClient;

// Whole notches a frame; what is left of a notch waits for the next frame (a fine wheel sends
// less than 120 at a time).
TEST_F(FrameInputs, WheelNotchesCarryTheirRest)
{
    struct Step {
        std::vector<int> deltas;
        int32_t notches;
    } steps[] = {
        {{250}, 2},              // 10 left
        {{-130}, -1},            // -120: nothing left
        {{60}, 0},               // half a notch waits
        {{30, 30}, 1},           // and is made whole
        {{179, 179}, 2},         // 118 left
        {{2}, 1},                // 120
        {{120, -120}, 0},
        {{-360}, -3},
    };
    for (const Step& step : steps) {
        for (int delta : step.deltas)
            FilterGameWindowMessage(WM_MOUSEWHEEL, Wheel(delta), 0);
        EXPECT_EQ(TakeFrameInput(false).wheelNotches, step.notches) << step.deltas[0];
    }
}

TEST_F(FrameInputs, TypedCharactersAndKeysComeOnceInOrder)
{
    for (char c : std::string("ana"))
        FilterGameWindowMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
    FilterGameWindowMessage(WM_KEYDOWN, VK_BACK, 0);
    FilterGameWindowMessage(WM_KEYDOWN, VK_DOWN, 0);
    const FrameInput input = TakeFrameInput(false);
    EXPECT_EQ(std::string(input.typed, input.typed + input.typedCount), "ana");
    ASSERT_EQ(input.keyCount, 2);
    EXPECT_EQ(input.keys[0], VK_BACK);
    EXPECT_EQ(input.keys[1], VK_DOWN);
    const FrameInput next = TakeFrameInput(false);
    EXPECT_EQ(next.typedCount, 0);
    EXPECT_EQ(next.keyCount, 0);

    for (int i = 0; i < maxTypedCharacters + 5; ++i)
        FilterGameWindowMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(TakeFrameInput(false).typedCount, maxTypedCharacters) << "a frame's typing has its room";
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

// A press is a press in the frame the button went down only: one held when a surface opens (the
// settings window after a click elsewhere, say) is no click in it.
TEST_F(FrameInputs, AButtonIsPressedOnlyInTheFrameItWentDown)
{
    ASSERT_TRUE(PressLeftButton(true));
    const FrameInput first = TakeFrameInput(false);
    EXPECT_TRUE(first.left.down);
    EXPECT_TRUE(first.left.pressed);
    const FrameInput held = TakeFrameInput(false);
    EXPECT_TRUE(held.left.down);
    EXPECT_FALSE(held.left.pressed) << "still held: no second press";
    ASSERT_TRUE(PressLeftButton(false));
    const FrameInput up = TakeFrameInput(false);
    EXPECT_FALSE(up.left.down);
    EXPECT_TRUE(up.left.released);
    EXPECT_FALSE(TakeFrameInput(false).left.released);
}

// A real window whose own procedure records what reaches it.
std::vector<UINT> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL || message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_RBUTTONDOWN ||
        message == WM_CHAR || message == WM_KEYUP)
        received.push_back(message);
    return DefWindowProcA(window, message, wParam, lParam);
}

class GameWindow : public WithClient {
protected:
    void SetUp() override
    {
        WithClient::SetUp();
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = RecordingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "InputPathTest";
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("InputPathTest", "game", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        received.clear();
        panelState.rect = {0, 0, 64, 64};
    }
    void TearDown() override
    {
        RestoreGameWindowProc();
        DestroyWindow(window_);
        WithClient::TearDown();
    }
    void SendGameInput()
    {
        SendMessageA(window_, WM_MOUSEWHEEL, Wheel(120), Point(5, 5));
        SendMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, Point(5, 5));
        SendMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, Point(5, 5));
        SendMessageA(window_, WM_KEYDOWN, VK_TAB, 0);
    }
    WNDPROC CurrentProc() { return reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)); }

    HWND window_ = nullptr;
};

TEST_F(GameWindow, WhileTheListIsNotRequestedEveryMessageReachesTheGameAndIsNoted)
{
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);
    ASSERT_EQ(CurrentProc(), &GameWindowProc);
    SendGameInput();
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN}));
    const FrameInput input = TakeFrameInput(false);
    EXPECT_EQ(input.wheelNotches, 1) << "the wheel is noted for the surfaces all the same";
    ASSERT_EQ(input.keyCount, 1);
    EXPECT_EQ(input.keys[0], VK_TAB);
}

TEST_F(GameWindow, WhileThePanelIsShownItsClicksAndTheWheelStayOurs)
{
    RequestList(true);
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);
    SendGameInput();
    EXPECT_EQ(received, std::vector<UINT>{WM_KEYDOWN}) << "both buttons over the panel are ours";
    EXPECT_EQ(TakeFrameInput(false).wheelNotches, 1) << "the panel scrolls by it";
}

// What the player types in find mode reaches the query and never the game's own procedure.
TEST_F(GameWindow, InFindModeTypingReachesTheQueryAndNotTheGame)
{
    RequestList(false);
    panelState.find.on = true;
    panelState.hold.holders = findHolder;
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);
    for (char c : std::string("ana")) {
        SendMessageA(window_, WM_KEYDOWN, VkKeyScanA(c) & 0xFF, 0);
        SendMessageA(window_, WM_CHAR, static_cast<WPARAM>(c), 0);
        SendMessageA(window_, WM_KEYUP, VkKeyScanA(c) & 0xFF, 0);
    }
    SendMessageA(window_, WM_KEYDOWN, VK_TAB, 0);
    panelState.find.on = false;
    panelState.hold.holders = 0;
    EXPECT_EQ(received, std::vector<UINT>{WM_KEYDOWN}) << "TAB alone";
    const FrameInput input = TakeFrameInput(false);
    EXPECT_EQ(std::string(input.typed, input.typed + input.typedCount), "ana");
    EXPECT_EQ(input.keyCount, 4);
}

TEST_F(GameWindow, InstalledOnceAndPutBackAtDetach)
{
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);  // the next frame: nothing more
    SendMessageA(window_, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(received.size(), 1u);

    RestoreGameWindowProc();
    EXPECT_EQ(CurrentProc(), &RecordingProc);
    RestoreGameWindowProc();  // nothing left to restore
    EXPECT_EQ(CurrentProc(), &RecordingProc);

    InstallGameWindowHookOn(nullptr, FilterGameWindowMessage);
    EXPECT_EQ(CurrentProc(), &RecordingProc);
}

TEST_F(GameWindow, DetachAfterTheWindowIsGoneDoesNothing)
{
    InstallGameWindowHookOn(window_, FilterGameWindowMessage);
    DestroyWindow(window_);
    RestoreGameWindowProc();
    window_ = nullptr;
}

}  // namespace

// The one input path: the game window's one subclass and its filter (what the panel keeps from the
// game while it is shown, what goes where while find mode or the menu has the keyboard, losing the
// focus), the frame's input built from it (wheel notches and their rest, typed characters, key
// downs and ups, buttons against the previous frame and only while the game window is in front),
// and the subclass kept against other mods that subclass the window and unload.
#include "plugin/input_path.h"

#include "fakes/fake_game_memory.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/game_window.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"
#include "support/frame_hook_stand_in.h"
#include "support/panel_world.h"
#include "support/recording_client.h"
#include "support/test_paths.h"
#include "ui/input_capture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
WPARAM Wheel(int delta) { return MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))); }
constexpr LPARAM firstPress = 1, repeatedPress = 1 | (1 << 30);  // WM_KEYDOWN's previous-state bit
constexpr LPARAM keyRelease = static_cast<LPARAM>(0xC0000001u);

bool IsKept(UINT message, WPARAM wParam, LPARAM lParam)
{
    return FilterGameWindowMessage(message, wParam, lParam) == MessageRoute::kept;
}

std::string TypedOf(const FrameInput& input) { return std::string(input.typed, input.typed + input.typedCount); }

// The loaded client is a fake whose list is requested (TAB held) or not, and whose cursor calls
// are recorded; the game's controls byte is usable.
class WithClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeControlsMemoryUsable());
        ASSERT_TRUE(client_.valid());
        inputCapture = InputCaptureState{};
        TakeFrameInput();  // nothing left over from earlier tests
    }
    void TearDown() override
    {
        CloseSettings();
        LeaveHeldPanel();
        panelState = ScoreboardPanelState{};
        inputCapture = InputCaptureState{};
        TakeFrameInput();
        ControlsByte() = 0;
    }
    void RequestList(bool requested) { client_.ShowList(requested); }

    RecordingClient client_;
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
        EXPECT_EQ(IsKept(c.message, 0, Point(c.x, c.y)), c.kept) << "message " << c.message << " at " << c.x << ","
                                                                 << c.y;
    EXPECT_TRUE(IsKept(WM_MOUSEWHEEL, Wheel(120), Point(900, 900))) << "the wheel, anywhere";

    // The menu opened near the panel's right edge reaches past it.
    panelState.menu.open = true;
    panelState.menu.x = 250.0f, panelState.menu.y = 150.0f, panelState.menu.w = 210.0f, panelState.menu.h = 130.0f;
    EXPECT_TRUE(IsKept(WM_LBUTTONDOWN, 0, Point(460, 280))) << "the menu's far corner";
    EXPECT_TRUE(IsKept(WM_RBUTTONUP, 0, Point(400, 200)));
    EXPECT_FALSE(IsKept(WM_LBUTTONDOWN, 0, Point(461, 200)));
    panelState.menu.open = false;
    EXPECT_FALSE(IsKept(WM_LBUTTONDOWN, 0, Point(400, 200))) << "a closed menu keeps nothing";
    panelState.menu = PanelMenu{};

    RequestList(false);
    EXPECT_FALSE(IsKept(WM_LBUTTONDOWN, 0, Point(150, 100))) << "the list is not shown";
    EXPECT_FALSE(IsKept(WM_MOUSEWHEEL, Wheel(120), Point(150, 100)));
}

// Find mode and the player menu have the keyboard with TAB up or down: every key and character is
// theirs but TAB, which the client's list follows as always; system keys (Alt combinations, F10)
// still go to the game; the IME's messages go to the system only, which makes characters of them.
TEST_F(PanelInput, WhileTheKeyboardIsHeldEveryKeyButTabIsKeptFromTheGame)
{
    using R = MessageRoute;
    struct Case {
        UINT message;
        WPARAM key;
        LPARAM lParam;
        MessageRoute route;
    } cases[] = {
        {WM_KEYDOWN, 'A', firstPress, R::kept},     {WM_KEYUP, 'A', keyRelease, R::kept},
        {WM_CHAR, 'a', 1, R::kept},                 {WM_DEADCHAR, 0xB4, 1, R::kept},
        {WM_KEYDOWN, VK_RETURN, firstPress, R::kept}, {WM_KEYDOWN, VK_ESCAPE, firstPress, R::kept},
        {WM_CHAR, 0x1B, 1, R::kept},                {WM_KEYDOWN, VK_F6, firstPress, R::kept},
        {WM_KEYDOWN, 'T', firstPress, R::kept},     {WM_KEYDOWN, 'T', repeatedPress, R::kept},
        {WM_KEYUP, 'T', keyRelease, R::kept},       {WM_KEYDOWN, VK_TAB, firstPress, R::toGame},
        {WM_KEYUP, VK_TAB, keyRelease, R::toGame},  {WM_SYSKEYDOWN, VK_MENU, firstPress, R::toGame},
        {WM_SYSKEYDOWN, VK_F10, firstPress, R::toGame}, {WM_SYSKEYUP, VK_F10, keyRelease, R::toGame},
        {WM_SYSCHAR, 'x', 1, R::toGame},            {WM_MOUSEMOVE, 0, 0, R::toGame},
        {WM_IME_STARTCOMPOSITION, 0, 0, R::toSystem}, {WM_IME_COMPOSITION, 0x82A0, 0, R::toSystem},
        {WM_IME_ENDCOMPOSITION, 0, 0, R::toSystem}, {WM_IME_SETCONTEXT, 1, 0, R::toSystem},
        {WM_IME_NOTIFY, 0, 0, R::toSystem},         {WM_IME_CHAR, 0x82A0, 1, R::toSystem},
        {WM_IME_KEYDOWN, 'A', 1, R::toSystem},      {WM_IME_KEYUP, 'A', 1, R::toSystem},
    };
    for (InputHolder holder : {findHolder, menuHolder})
        for (bool listRequested : {true, false}) {
            RequestList(listRequested);
            inputCapture.holders = holder;
            for (const Case& c : cases)
                EXPECT_EQ(FilterGameWindowMessage(c.message, c.key, c.lParam), c.route)
                    << "holder " << int(holder) << " message " << c.message << " key " << c.key
                    << (listRequested ? " TAB held" : " TAB up");
            inputCapture.holders = settingsHolder;
            for (const Case& c : cases)
                EXPECT_EQ(FilterGameWindowMessage(c.message, c.key, c.lParam), R::toGame)
                    << "the settings window has no keyboard: message " << c.message;
            inputCapture.holders = 0;
            for (const Case& c : cases)
                EXPECT_EQ(FilterGameWindowMessage(c.message, c.key, c.lParam), R::toGame)
                    << "not held: message " << c.message;
        }
}

// A key whose press reached the game before a holder took the keyboard (a walk key, the
// push-to-talk key) has its release go to the game as well, or the game would see it held for
// ever; its auto-repeat meanwhile is kept. A press kept from the game has its release kept too.
TEST_F(PanelInput, AKeyHeldFromBeforeTheHoldHasItsKeyUpGoToTheGame)
{
    using R = MessageRoute;
    struct Step {
        const char* what;
        uint8_t holders;
        UINT message;
        WPARAM key;
        LPARAM lParam;
        MessageRoute route;
    } steps[] = {
        {"W goes down before find mode", 0, WM_KEYDOWN, 'W', firstPress, R::toGame},
        {"E goes down before find mode", 0, WM_KEYDOWN, 'E', firstPress, R::toGame},
        {"W repeats in find mode", findHolder, WM_KEYDOWN, 'W', repeatedPress, R::kept},
        {"W goes up in find mode", findHolder, WM_KEYUP, 'W', keyRelease, R::toGame},
        {"Q goes down in find mode", findHolder, WM_KEYDOWN, 'Q', firstPress, R::kept},
        {"Q goes up in find mode", findHolder, WM_KEYUP, 'Q', keyRelease, R::kept},
        {"A goes down in the menu", menuHolder, WM_KEYDOWN, 'A', firstPress, R::kept},
        {"A goes up after the menu closed", 0, WM_KEYUP, 'A', keyRelease, R::toGame},
        {"A goes up again in find mode", findHolder, WM_KEYUP, 'A', keyRelease, R::toGame},
        {"E goes up in the menu", menuHolder, WM_KEYUP, 'E', keyRelease, R::toGame},
    };
    for (const Step& step : steps) {
        inputCapture.holders = step.holders;
        EXPECT_EQ(FilterGameWindowMessage(step.message, step.key, step.lParam), step.route) << step.what;
    }
}

// The game losing the focus (another program activated) lets go of every holder: the settings
// window closes, find mode ends, the menu closes, and the cursor and the controls are back.
TEST_F(PanelInput, LosingTheFocusLetsGoOfEveryHolder)
{
    FrameHookStandIn frameHook;
    FillNumberedSnapshot(3);
    PlayerRow row = {};
    row.id = 2;
    for (int which = 0; which < 3; ++which) {
        if (which == 0)
            OpenSettingsAt(-1, -1);
        if (which == 1)
            StartFindMode(panelState);
        if (which == 2)
            OpenPlayerMenu(panelState, row, MenuAnchor{10, 10, 0, 30});
        ASSERT_EQ(ControlsByte(), 1);
        TakeCursorModes();
        EXPECT_EQ(FilterGameWindowMessage(WM_ACTIVATEAPP, TRUE, 0), MessageRoute::toGame) << "activated: nothing";
        EXPECT_TRUE(inputCapture.holders != 0);
        EXPECT_EQ(FilterGameWindowMessage(WM_ACTIVATEAPP, FALSE, 0), MessageRoute::toGame) << which;
        EXPECT_FALSE(settingsMode.open) << which;
        EXPECT_FALSE(panelState.find.on) << which;
        EXPECT_FALSE(panelState.menu.open) << which;
        EXPECT_EQ(inputCapture.holders, 0) << which;
        EXPECT_EQ(TakeCursorModes(), std::vector<int32_t>{0}) << which;
        EXPECT_EQ(ControlsByte(), 0) << which;
    }
    playerSnapshot.rowCount = 0;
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
        EXPECT_EQ(TakeFrameInput().wheelNotches, step.notches) << step.deltas[0];
    }
}

TEST_F(FrameInputs, TypedCharactersAndKeyDownsAndUpsComeOnceInOrder)
{
    for (char c : std::string("ana"))
        FilterGameWindowMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 0);
    FilterGameWindowMessage(WM_KEYDOWN, VK_BACK, firstPress);
    FilterGameWindowMessage(WM_KEYDOWN, VK_DOWN, firstPress);
    FilterGameWindowMessage(WM_KEYDOWN, VK_DOWN, repeatedPress);  // the system's auto-repeat
    FilterGameWindowMessage(WM_KEYUP, VK_DOWN, keyRelease);
    FilterGameWindowMessage(WM_SYSKEYDOWN, VK_F10, firstPress);  // a system key is no key of ours
    const FrameInput input = TakeFrameInput();
    EXPECT_EQ(TypedOf(input), "ana");
    ASSERT_EQ(input.keyCount, 4);
    const KeyEvent expected[] = {{VK_BACK, true}, {VK_DOWN, true}, {VK_DOWN, true}, {VK_DOWN, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(input.keys[i].key, expected[i].key) << i;
        EXPECT_EQ(input.keys[i].down, expected[i].down) << i;
    }
    EXPECT_TRUE(WentDown(input, VK_DOWN));
    EXPECT_FALSE(WentDown(input, VK_ESCAPE));
    const FrameInput next = TakeFrameInput();
    EXPECT_EQ(next.typedCount, 0);
    EXPECT_EQ(next.keyCount, 0);

    for (int i = 0; i < maxTypedCharacters + 5; ++i)
        FilterGameWindowMessage(WM_CHAR, 'x', 0);
    EXPECT_EQ(TakeFrameInput().typedCount, maxTypedCharacters) << "a frame's typing has its room";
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

// Brings the window to the foreground; false when the system would not.
bool BringToFront(HWND window)
{
    SetForegroundWindow(window);
    for (int i = 0; i < 200 && GetForegroundWindow() != window; ++i) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(10);
    }
    return GetForegroundWindow() == window;
}

// The game window, the handle at 0xC97C1C, and another program's window over it (both plain
// popups); the pointer over them, so that a press lands on the one in front and keeps it there.
class ForegroundWindows : public WithClient {
protected:
    void SetUp() override
    {
        WithClient::SetUp();
        game_ = CreateWindowExA(0, "STATIC", "game", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr, nullptr,
                                nullptr, nullptr);
        other_ = CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(game_, nullptr);
        ASSERT_NE(other_, nullptr);
        WriteU32(game::mainWindowHandle, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(game_)));
        SetCursorPos(200, 200);
    }
    void TearDown() override
    {
        PressLeftButton(false);
        WriteU32(game::mainWindowHandle, 0);
        DestroyWindow(other_);
        DestroyWindow(game_);
        WithClient::TearDown();
    }

    HWND game_ = nullptr;
    HWND other_ = nullptr;
};

// A press is a press in the frame the button went down only: one held when a surface opens (the
// settings window after a click elsewhere, say) is no click in it.
TEST_F(ForegroundWindows, AButtonIsPressedOnlyInTheFrameItWentDown)
{
    if (!BringToFront(game_))
        GTEST_SKIP() << "the system keeps the foreground from this test";
    TakeFrameInput();
    ASSERT_TRUE(PressLeftButton(true));
    const FrameInput first = TakeFrameInput();
    EXPECT_TRUE(first.left.down);
    EXPECT_TRUE(first.left.pressed);
    const FrameInput held = TakeFrameInput();
    EXPECT_TRUE(held.left.down);
    EXPECT_FALSE(held.left.pressed) << "still held: no second press";
    ASSERT_TRUE(PressLeftButton(false));
    const FrameInput up = TakeFrameInput();
    EXPECT_FALSE(up.left.down);
    EXPECT_TRUE(up.left.released);
    EXPECT_FALSE(TakeFrameInput().left.released);
}

// With another program's window in front (windowed mode), a press there is not the player's press
// on the panel or the settings window behind it.
TEST_F(ForegroundWindows, APressWhileAnotherWindowIsInFrontIsNoPress)
{
    if (!BringToFront(other_))
        GTEST_SKIP() << "the system keeps the foreground from this test";
    TakeFrameInput();
    ASSERT_TRUE(PressLeftButton(true));
    const FrameInput pressed = TakeFrameInput();
    EXPECT_FALSE(pressed.left.down);
    EXPECT_FALSE(pressed.left.pressed);
    ASSERT_TRUE(PressLeftButton(false));
    TakeFrameInput();

    ASSERT_TRUE(BringToFront(game_));
    ASSERT_TRUE(PressLeftButton(true));
    EXPECT_TRUE(TakeFrameInput().left.pressed) << "the game in front again";
}

// A real window whose own procedure records what reaches it.
std::vector<UINT> received;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL || message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_RBUTTONDOWN ||
        message == WM_CHAR || message == WM_KEYUP || message == WM_IME_CHAR || message == WM_IME_COMPOSITION)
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
        SendMessageA(window_, WM_KEYDOWN, VK_TAB, firstPress);
    }
    // Typed through the window as a keyboard does: each character's key down, character, key up.
    void Type(const std::string& text)
    {
        for (char c : text) {
            SendMessageA(window_, WM_KEYDOWN, VkKeyScanA(c) & 0xFF, firstPress);
            SendMessageA(window_, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
            SendMessageA(window_, WM_KEYUP, VkKeyScanA(c) & 0xFF, keyRelease);
        }
    }
    void StartFinding()
    {
        panelState.find.on = true;
        inputCapture.holders = findHolder;
    }
    void StopFinding()
    {
        panelState.find.on = false;
        inputCapture.holders = 0;
    }
    void Pump()
    {
        MSG message;
        while (PeekMessageA(&message, window_, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    WNDPROC CurrentProc() { return reinterpret_cast<WNDPROC>(GetWindowLongA(window_, GWL_WNDPROC)); }

    HWND window_ = nullptr;
};

TEST_F(GameWindow, WhileTheListIsNotRequestedEveryMessageReachesTheGameAndIsNoted)
{
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    ASSERT_EQ(CurrentProc(), &GameWindowProc);
    SendGameInput();
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN}));
    const FrameInput input = TakeFrameInput();
    EXPECT_EQ(input.wheelNotches, 1) << "the wheel is noted for the surfaces all the same";
    ASSERT_EQ(input.keyCount, 1);
    EXPECT_EQ(input.keys[0].key, VK_TAB);
}

TEST_F(GameWindow, WhileThePanelIsShownItsClicksAndTheWheelStayOurs)
{
    RequestList(true);
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    SendGameInput();
    EXPECT_EQ(received, std::vector<UINT>{WM_KEYDOWN}) << "both buttons over the panel are ours";
    EXPECT_EQ(TakeFrameInput().wheelNotches, 1) << "the panel scrolls by it";
}

// What the player types in find mode reaches the query and never the game's own procedure.
TEST_F(GameWindow, InFindModeTypingReachesTheQueryAndNotTheGame)
{
    RequestList(false);
    StartFinding();
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    Type("ana");
    SendMessageA(window_, WM_KEYDOWN, VK_TAB, firstPress);
    StopFinding();
    EXPECT_EQ(received, std::vector<UINT>{WM_KEYDOWN}) << "TAB alone";
    const FrameInput input = TakeFrameInput();
    EXPECT_EQ(TypedOf(input), "ana");
    EXPECT_EQ(input.keyCount, 7) << "three downs and ups, and TAB";
}

// An IME's composition and characters (a Japanese or Chinese player's typing) go to the system's
// default handling and not to the game or the chat; the characters it makes of them (two bytes of
// the ANSI code page for a double-byte one) reach the query.
TEST_F(GameWindow, InFindModeTheImesCharactersReachTheQueryAndNotTheGame)
{
    StartFinding();
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    SendMessageA(window_, WM_IME_STARTCOMPOSITION, 0, 0);
    SendMessageA(window_, WM_IME_CHAR, 'k', 1);
    SendMessageA(window_, WM_IME_CHAR, 0x82A0, 1);
    SendMessageA(window_, WM_IME_ENDCOMPOSITION, 0, 0);
    Pump();  // the characters the system posts for them
    StopFinding();
    EXPECT_TRUE(received.empty()) << received.size() << " messages reached the game";
    EXPECT_EQ(TypedOf(TakeFrameInput()), "k\x82\xA0");
}

TEST_F(GameWindow, InstalledOnceAndPutBackAtDetach)
{
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);  // the next frame: nothing more
    SendMessageA(window_, WM_KEYDOWN, VK_TAB, firstPress);
    EXPECT_EQ(received.size(), 1u);

    RestoreGameWindowProc();
    EXPECT_EQ(CurrentProc(), &RecordingProc);
    RestoreGameWindowProc();  // nothing left to restore
    EXPECT_EQ(CurrentProc(), &RecordingProc);

    KeepGameWindowHookOn(nullptr, FilterGameWindowMessage, true);
    EXPECT_EQ(CurrentProc(), &RecordingProc);
}

TEST_F(GameWindow, NothingIsShownYetNothingIsSubclassed)
{
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, false);
    EXPECT_EQ(CurrentProc(), &RecordingProc);
    EXPECT_EQ(HookedGameWindow(), nullptr);
}

TEST_F(GameWindow, DetachAfterTheWindowIsGoneDoesNothing)
{
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    DestroyWindow(window_);
    RestoreGameWindowProc();
    window_ = nullptr;
}

// Another mod's subclass: a copy of one of the simulated mods (sim/subclass), loaded under a name
// of its own, which subclasses the window when asked and, at unload, puts its saved procedure
// back (SimSubclass.dll) or leaves without doing so (SimSubclassLeaving.dll).
class OtherModule {
public:
    OtherModule(const char* image, const char* name)
    {
        const std::string folder = BinFolder() + "subclass-unit\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string path = folder + name;
        CopyFileA((BinFolder() + "subclassers\\" + image).c_str(), path.c_str(), FALSE);
        module_ = LoadLibraryA(path.c_str());
    }
    ~OtherModule() { Unload(); }
    OtherModule(const OtherModule&) = delete;
    OtherModule& operator=(const OtherModule&) = delete;

    bool Subclass(HWND window)
    {
        using SubclassFn = int (*)(HWND);
        auto subclass = reinterpret_cast<SubclassFn>(module_ ? GetProcAddress(module_, "SimSubclassWindow") : nullptr);
        return subclass != nullptr && subclass(window) != 0;
    }
    void Unload()
    {
        if (module_ != nullptr)
            FreeLibrary(module_);
        module_ = nullptr;
    }

private:
    HMODULE module_ = nullptr;
};

// A mod that subclassed the window before us puts back what it saved when it unloads, which drops
// ours: the next frame subclasses the window again on top, and find mode's typing is ours again.
TEST_F(GameWindow, AModuleThatPutsItsProcedureBackDropsOursAndTheNextFrameSubclassesAgain)
{
    OtherModule before("SimSubclass.dll", "RestoringBefore.dll");
    ASSERT_TRUE(before.Subclass(window_));
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    ASSERT_EQ(CurrentProc(), &GameWindowProc);
    before.Unload();
    ASSERT_EQ(CurrentProc(), &RecordingProc) << "the mod's saved procedure is back, ours is gone";

    KeepGameWindowHookOn(window_, FilterGameWindowMessage, false);
    EXPECT_EQ(CurrentProc(), &GameWindowProc) << "subclassed again on top, whatever is shown";
    StartFinding();
    Type("ab");
    StopFinding();
    EXPECT_TRUE(received.empty()) << received.size() << " messages reached the game";
    EXPECT_EQ(TypedOf(TakeFrameInput()), "ab");
}

// A mod that subclassed the window before us unloads without putting anything back: its
// procedure, which ours passed messages on to, is gone with it. From then on the window class's
// own procedure takes its place, and nothing calls into the freed code.
TEST_F(GameWindow, AModuleThatLeavesWithoutPuttingItsProcedureBackIsNeverCalledAgain)
{
    OtherModule before("SimSubclassLeaving.dll", "LeavingBefore.dll");
    ASSERT_TRUE(before.Subclass(window_));
    const WNDPROC theirs = CurrentProc();
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    before.Unload();
    ASSERT_EQ(CurrentProc(), &GameWindowProc);
    MEMORY_BASIC_INFORMATION gone = {};
    VirtualQuery(reinterpret_cast<void*>(theirs), &gone, sizeof gone);
    ASSERT_NE(gone.State, static_cast<DWORD>(MEM_COMMIT)) << "its code is gone";

    SendGameInput();
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEWHEEL, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_KEYDOWN}))
        << "the class's own procedure has them";
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, false);
    EXPECT_EQ(CurrentProc(), &GameWindowProc);
    received.clear();
    StartFinding();
    Type("cd");
    StopFinding();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(TypedOf(TakeFrameInput()), "cd");
}

// A mod that subclasses the window after us keeps ours in its chain: the frame's check finds ours
// there and puts nothing on top; when it unloads and puts back what it saved, ours is the window's
// procedure again.
TEST_F(GameWindow, AModuleThatSubclassedAfterUsKeepsOursInItsChain)
{
    KeepGameWindowHookOn(window_, FilterGameWindowMessage, true);
    OtherModule after("SimSubclass.dll", "RestoringAfter.dll");
    ASSERT_TRUE(after.Subclass(window_));
    const WNDPROC theirs = CurrentProc();
    ASSERT_NE(theirs, &GameWindowProc);

    KeepGameWindowHookOn(window_, FilterGameWindowMessage, false);
    EXPECT_EQ(CurrentProc(), theirs) << "ours is still in the chain: nothing on top";
    StartFinding();
    Type("ef");
    StopFinding();
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(TypedOf(TakeFrameInput()), "ef");

    after.Unload();
    EXPECT_EQ(CurrentProc(), &GameWindowProc);
}

}  // namespace

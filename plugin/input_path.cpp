#include "plugin/input_path.h"

#include "plugin/holder_release.h"
#include "plugin/shown_surface.h"
#include "scoreboard/panel_state.h"
#include "settings_ui/settings_mode.h"
#include "ui/hit_test.h"
#include "ui/input_capture.h"

#include <windowsx.h>

namespace {

constexpr LPARAM repeatedKeyBit = 1 << 30;  // of WM_KEYDOWN: the key was already down

// What arrives between two frames, and what the previous frame saw of the buttons.
struct PendingInput {
    int32_t wheelDelta;  // raw wheel movement not yet handed out as whole notches
    char typed[maxTypedCharacters];
    int32_t typedCount;
    KeyEvent keys[maxKeyEvents];
    int32_t keyCount;
    uint32_t openings;   // the settings window's openings when the keys were noted
    bool leftWasDown, rightWasDown;
    uint8_t keptDown[256 / 8];  // keys whose press we kept from the game: their key-up is ours too
};
PendingInput pending;

bool IsKeptDown(WPARAM key) { return (pending.keptDown[key / 8 & 31] & (1 << (key % 8))) != 0; }

void SetKeptDown(WPARAM key, bool kept)
{
    uint8_t& bits = pending.keptDown[key / 8 & 31];
    const uint8_t bit = static_cast<uint8_t>(1 << (key % 8));
    bits = kept ? static_cast<uint8_t>(bits | bit) : static_cast<uint8_t>(bits & ~bit);
}

// Keys and characters noted before the settings window's latest opening are not its own.
void ForgetInputOfAnEarlierOpening()
{
    if (pending.openings == settingsMode.openings)
        return;
    pending.openings = settingsMode.openings;
    pending.typedCount = 0;
    pending.keyCount = 0;
}

void NoteKey(WPARAM key, bool down)
{
    if (pending.keyCount < maxKeyEvents)
        pending.keys[pending.keyCount++] = KeyEvent{static_cast<uint8_t>(key), down};
}

void NoteMessage(UINT message, WPARAM wParam)
{
    ForgetInputOfAnEarlierOpening();
    switch (message) {
    case WM_MOUSEWHEEL:
        pending.wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
        break;
    case WM_CHAR:
        if (pending.typedCount < maxTypedCharacters)
            pending.typed[pending.typedCount++] = static_cast<char>(wParam);
        break;
    case WM_KEYDOWN:
        NoteKey(wParam, true);
        break;
    case WM_KEYUP:
        NoteKey(wParam, false);
        break;
    default:
        break;
    }
}

// Whether the client point of a mouse message lies on the panel or on its open menu.
bool IsOverPanel(LPARAM lParam)
{
    const float x = static_cast<float>(GET_X_LPARAM(lParam)), y = static_cast<float>(GET_Y_LPARAM(lParam));
    const PanelRectangle& rect = panelState.rect;
    const PanelMenu& menu = panelState.menu;
    return IsInside(x, y, rect.left, rect.top, rect.width, rect.height) ||
           (menu.open && IsInside(x, y, menu.x, menu.y, menu.w, menu.h));
}

// The panel's share of one message while the panel is shown: the wheel, and button messages inside
// it or its open menu.
bool IsPanelInput(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return IsOverPanel(lParam);
    default:
        return false;
    }
}

bool IsImeMessage(UINT message)
{
    return (message >= WM_IME_STARTCOMPOSITION && message <= WM_IME_COMPOSITION) ||
           (message >= WM_IME_SETCONTEXT && message <= WM_IME_KEYUP);
}

// Find mode and the menu take the keyboard: every key and character is theirs, none reaches the
// game or the client's chat. TAB alone goes on, so that the client's list follows the key as always,
// and so does the key-up of a key the game saw go down (a walk key held from before), lest it stay
// down for the game. The IME's own messages go to the system, which makes characters of them.
MessageRoute RouteHeldKeyboard(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsImeMessage(message))
        return MessageRoute::toSystem;
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_TAB)
            return MessageRoute::toGame;
        if ((lParam & repeatedKeyBit) == 0)
            SetKeptDown(wParam, true);
        return MessageRoute::kept;
    case WM_KEYUP:
        if (wParam == VK_TAB || !IsKeptDown(wParam))
            return MessageRoute::toGame;
        SetKeptDown(wParam, false);
        return MessageRoute::kept;
    case WM_CHAR:
    case WM_DEADCHAR:
        return MessageRoute::kept;
    default:
        return MessageRoute::toGame;
    }
}

ButtonInput TrackButton(int virtualKey, bool foreground, bool& wasDown)
{
    const bool down = foreground && (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
    const ButtonInput button{down, down && !wasDown, wasDown && !down};
    wasDown = down;
    return button;
}

// The one window: the hooked game window, else the game's own.
HWND InputWindow()
{
    HWND window = HookedGameWindow();
    return window != nullptr ? window : FindGameWindow();
}

void ReadCursor(HWND window, FrameInput& input)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    if (window != nullptr)
        ScreenToClient(window, &cursor);
    input.mouseX = static_cast<float>(cursor.x);
    input.mouseY = static_cast<float>(cursor.y);
}

}  // namespace

MessageRoute FilterGameWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    NoteMessage(message, wParam);
    if (message == WM_ACTIVATEAPP && wParam == FALSE)
        LetGoOfEveryHolder();
    if (IsKeyboardHeld()) {
        const MessageRoute route = RouteHeldKeyboard(message, wParam, lParam);
        if (route != MessageRoute::toGame)
            return route;
    } else if (message == WM_KEYUP) {
        SetKeptDown(wParam, false);
    }
    if (ShownSurface() == Surface::panel && IsPanelInput(message, lParam))
        return MessageRoute::kept;
    return MessageRoute::toGame;
}

FrameInput TakeFrameInput()
{
    FrameInput input = {};
    HWND window = InputWindow();
    ReadCursor(window, input);
    // A press in another program's window over ours (windowed mode) is not the player's press here.
    const bool foreground = window != nullptr && GetForegroundWindow() == window;
    input.left = TrackButton(VK_LBUTTON, foreground, pending.leftWasDown);
    input.right = TrackButton(VK_RBUTTON, foreground, pending.rightWasDown);
    input.wheelNotches = pending.wheelDelta / WHEEL_DELTA;
    pending.wheelDelta -= input.wheelNotches * WHEEL_DELTA;
    ForgetInputOfAnEarlierOpening();
    for (int32_t i = 0; i < pending.typedCount; ++i)
        input.typed[i] = pending.typed[i];
    input.typedCount = pending.typedCount;
    for (int32_t i = 0; i < pending.keyCount; ++i)
        input.keys[i] = pending.keys[i];
    input.keyCount = pending.keyCount;
    pending.typedCount = 0;
    pending.keyCount = 0;
    return input;
}

#include "plugin/input_path.h"

#include "game/game_window.h"
#include "plugin/shown_surface.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/scoreboard_panel.h"
#include "ui/hit_test.h"

#include <windowsx.h>

namespace {

// What arrives between two frames, and what the previous frame saw of the buttons.
struct PendingInput {
    int32_t wheelDelta;  // raw wheel movement not yet handed out as whole notches
    char typed[maxTypedCharacters];
    int32_t typedCount;
    uint8_t keys[maxPressedKeys];
    int32_t keyCount;
    bool leftWasDown, rightWasDown;
};
PendingInput pending;

// Whether the client point of a mouse message lies on the panel or on its open menu.
bool IsOverPanel(LPARAM lParam)
{
    const float x = static_cast<float>(GET_X_LPARAM(lParam)), y = static_cast<float>(GET_Y_LPARAM(lParam));
    const PanelRectangle& rect = panelState.rect;
    const PanelMenu& menu = panelState.menu;
    return IsInside(x, y, rect.left, rect.top, rect.width, rect.height) ||
           (menu.open && IsInside(x, y, menu.x, menu.y, menu.w, menu.h));
}

void NoteMessage(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        pending.wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
        break;
    case WM_CHAR:
        if (pending.typedCount < maxTypedCharacters)
            pending.typed[pending.typedCount++] = static_cast<char>(wParam);
        break;
    case WM_KEYDOWN:
        if (pending.keyCount < maxPressedKeys)
            pending.keys[pending.keyCount++] = static_cast<uint8_t>(wParam);
        break;
    default:
        break;
    }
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

ButtonInput TrackButton(int virtualKey, bool& wasDown)
{
    const bool down = (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
    const ButtonInput button{down, down && !wasDown, wasDown && !down};
    wasDown = down;
    return button;
}

// The cursor through the one window: the hooked game window, else the game's own, else the screen.
void ReadCursor(FrameInput& input)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    HWND window = HookedGameWindow();
    if (window == nullptr)
        window = FindGameWindow();
    if (window != nullptr)
        ScreenToClient(window, &cursor);
    input.mouseX = static_cast<float>(cursor.x);
    input.mouseY = static_cast<float>(cursor.y);
}

// Find mode and the menu take the keyboard: every key and character is theirs, none reaches the
// game or the client's chat. TAB alone goes on, so that the client's list follows the key as always.
bool IsHeldPanelKey(UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        return wParam != VK_TAB;
    case WM_CHAR:
    case WM_DEADCHAR:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool FilterGameWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    NoteMessage(message, wParam);
    if (ShownSurface() != Surface::panel)
        return false;
    return IsPanelInput(message, lParam) || (IsScoreboardPanelHeld() && IsHeldPanelKey(message, wParam));
}

FrameInput TakeFrameInput(bool readEscape)
{
    FrameInput input = {};
    ReadCursor(input);
    input.left = TrackButton(VK_LBUTTON, pending.leftWasDown);
    input.right = TrackButton(VK_RBUTTON, pending.rightWasDown);
    input.escapeHit = readEscape && (GetAsyncKeyState(VK_ESCAPE) & 0x0001) != 0;
    input.wheelNotches = pending.wheelDelta / WHEEL_DELTA;
    pending.wheelDelta -= input.wheelNotches * WHEEL_DELTA;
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

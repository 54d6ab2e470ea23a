/*
 * Owns the game's single window and logs the input that reaches its procedure. PumpGameMessages
 * dispatches the queue once a frame; GameWindowProc records the messages that have a name here and
 * passes them on to Windows. A close request only sets a flag, which the next return of
 * PumpGameMessages turns into the end of the frame loop. A module that subclasses the window sits
 * in front, so messages it swallows leave no record.
 */
#include "sim/host/game_window.h"

#include "sim/common/event_sink.h"

#include <windowsx.h>

namespace {

HWND window;
bool closed;

// Null means the message is handled but not recorded.
const char* InputMessageName(UINT message)
{
    switch (message) {
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP";
    default: return nullptr;
    }
}

bool IsKeyboardMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

// Keys by virtual-key code, characters by their code in the ANSI code page.
void RecordMessage(const char* name, UINT message, WPARAM wParam, LPARAM lParam)
{
    EventFields fields;
    fields.Str("message", name);
    if (message == WM_KEYDOWN || message == WM_KEYUP) {
        fields.Int("key", wParam);
    } else if (message == WM_CHAR) {
        fields.Int("char", wParam);
    } else if (message == WM_MOUSEWHEEL) {
        // The delta is signed: a high word of 0xFF88 is recorded as -120, one notch towards the
        // user.
        fields.Int("delta", GET_WHEEL_DELTA_WPARAM(wParam));
    } else if (message == WM_ACTIVATEAPP) {
        // Returns early because lParam holds a thread id here, not a position.
        RecordSimEvent("wndmsg", fields.Bool("active", wParam != FALSE));
        return;
    } else if (message == WM_SIZE) {
        fields.Int("kind", wParam).Int("width", LOWORD(lParam)).Int("height", HIWORD(lParam));
        RecordSimEvent("wndmsg", fields);
        return;
    }
    if (!IsKeyboardMessage(message))
        fields.Int("x", GET_X_LPARAM(lParam)).Int("y", GET_Y_LPARAM(lParam));
    RecordSimEvent("wndmsg", fields);
}

LRESULT CALLBACK GameWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const char* name = InputMessageName(message))
        RecordMessage(name, message, wParam, lParam);
    if (message == WM_CLOSE) {
        // Not passed to DefWindowProcA, which would destroy the window while the device still uses
        // it; DestroyGameWindow does that at shut-down.
        closed = true;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

HWND CreateGameWindow(int x, int y, int width, int height)
{
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    // Without this class style Windows sends no WM_LBUTTONDBLCLK.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = GameWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "SimGameWindow";
    RegisterClassExA(&windowClass);
    // A popup has no frame, so width and height are also the client area's size. GameWindowProc
    // already runs during this call, while `window` is still null.
    window = CreateWindowExA(0, windowClass.lpszClassName, "San Andreas (simulated game)", WS_POPUP | WS_VISIBLE,
                             x, y, width, height, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return nullptr;
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    SetFocus(window);
    return window;
}

void DestroyGameWindow()
{
    if (window != nullptr)
        DestroyWindow(window);
    window = nullptr;
}

HWND GameWindow() { return window; }
WNDPROC GameWindowProcedure() { return GameWindowProc; }

void ResizeGameWindow(int width, int height)
{
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Empties the queue without waiting. TranslateMessage posts the WM_CHAR for a key press, which the
// same loop then picks up.
bool PumpGameMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return !closed;
}

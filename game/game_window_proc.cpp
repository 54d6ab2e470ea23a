/*
 * Subclasses the game window and takes the wheel and left-button messages meant for the scoreboard
 * panel. GameWindowProc first asks whether the panel is showing, then lets ConsumePanelInput
 * decide; what it declines goes to the saved procedure. Wheel input changes the shared scrollTop,
 * while clicks are only tested against PanelRect. The saved procedure doubles as the installed
 * flag.
 */
#include "game/game_window_proc.h"

#include "client/client_operations.h"
#include "core/settings.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"
#include "scoreboard/panel_state.h"
#include "settings_ui/settings_mode.h"

#include <windowsx.h>

namespace {

constexpr int rowsPerNotch = 3;

HWND hookedWindow;           // the window GameWindowProc was installed on
WNDPROC previousWindowProc;  // what GameWindowProc forwards to; null when not installed

// Settings mode switches the panel's input off even while the client's scoreboard is up.
bool IsPanelShown() { return settings.enabled && IsClientScoreboardShown() && !SettingsMode; }

bool IsInsidePanel(LPARAM lParam)
{
    // The macros sign-extend the packed 16-bit coordinates, so a point left of or above the client
    // area stays negative instead of becoming a large positive number.
    const float x = static_cast<float>(GET_X_LPARAM(lParam));
    const float y = static_cast<float>(GET_Y_LPARAM(lParam));
    return x >= PanelRect.left && x <= PanelRect.left + PanelRect.width && y >= PanelRect.top
        && y <= PanelRect.top + PanelRect.height;
}

// Rolling away from the player (positive delta) moves toward the top; the bottom limit is
// applied by the panel when it draws.
void ScrollByWheel(WPARAM wParam)
{
    // Integer division drops partial notches: a delta of 240 gives 2 and moves six rows, while 60
    // gives 0 and moves none.
    const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
    scrollTop -= rowsPerNotch * notches;
    // Near the top a notch can overshoot: from row 2, one notch up gives -1, which becomes 0.
    if (scrollTop < 0)
        scrollTop = 0;
}

}  // namespace

void InstallGameWindowProc()
{
    InstallGameWindowProcOn(reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle)));
}

void InstallGameWindowProcOn(HWND window)
{
    // Once a procedure is saved, a different window is ignored as well, until
    // RestoreGameWindowProc clears it.
    if (previousWindowProc != nullptr || window == nullptr || !IsWindow(window))
        return;
    PinPluginModule();
    hookedWindow = window;
    previousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&GameWindowProc)));
}

HWND HookedGameWindow() { return previousWindowProc != nullptr ? hookedWindow : nullptr; }

void RestoreGameWindowProc()
{
    if (hookedWindow == nullptr || previousWindowProc == nullptr || !IsWindow(hookedWindow))
        return;
    SetWindowLongA(hookedWindow, GWL_WNDPROC, reinterpret_cast<LONG>(previousWindowProc));
    previousWindowProc = nullptr;
}

bool ConsumePanelInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEWHEEL:
        // The wheel is consumed wherever the pointer is, even when the movement was too small to
        // scroll.
        ScrollByWheel(wParam);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return IsInsidePanel(lParam);
    default:
        return false;
    }
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsPanelShown() && ConsumePanelInput(message, wParam, lParam))
        return 0;
    return CallWindowProcA(previousWindowProc, window, message, wParam, lParam);
}

/*
 * Adds up mouse wheel movement from the game window while forwarding messages, the wheel's
 * included, to the procedure that was there before. The total is a global that grows until its
 * reader takes from it.
 */
#include "game/rail_window_proc.h"

#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"

int32_t railWheelAccumulator;

namespace {

HWND railHookedWindow;           // the window RailWindowProc was installed on
WNDPROC railPreviousWindowProc;  // what RailWindowProc forwards to

}  // namespace

void InstallRailWindowProc()
{
    HWND window = reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle));
    InstallRailWindowProcOn(window != nullptr ? window : GetActiveWindow());
}

void InstallRailWindowProcOn(HWND window)
{
    // The remembered window makes repeated calls cheap, and a new window handle gets past this
    // test to be subclassed in turn.
    if (window == nullptr || !IsWindow(window) || window == railHookedWindow)
        return;
    const LONG current = GetWindowLongA(window, GWL_WNDPROC);
    // Saving our own procedure as the one to forward to would make it call itself endlessly.
    if (current == 0 || current == reinterpret_cast<LONG>(&RailWindowProc))
        return;
    PinPluginModule();
    railPreviousWindowProc = reinterpret_cast<WNDPROC>(
        SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&RailWindowProc)));
    railHookedWindow = window;
}

LRESULT CALLBACK RailWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEWHEEL)
        railWheelAccumulator += GET_WHEEL_DELTA_WPARAM(wParam);
    if (railPreviousWindowProc != nullptr)
        return CallWindowProcA(railPreviousWindowProc, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

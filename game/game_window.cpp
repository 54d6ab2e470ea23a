/*
 * Puts GameWindowProc in front of the window's current procedure and offers messages to a filter
 * before passing them on. One static record holds the window, the earlier procedure and the
 * filter; a non-null earlier procedure is what marks the hook as installed.
 */
#include "game/game_window.h"

#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"

namespace {

// The window we are on, what it called before us, and what decides about each message.
struct WindowHook {
    HWND window;
    WNDPROC previous;  // null when not installed
    WindowMessageFilter filter;
};
WindowHook hook;

}  // namespace

HWND FindGameWindow()
{
    HWND window = reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle));
    return window != nullptr ? window : GetActiveWindow();
}

void InstallGameWindowHook(WindowMessageFilter filter) { InstallGameWindowHookOn(FindGameWindow(), filter); }

void InstallGameWindowHookOn(HWND window, WindowMessageFilter filter)
{
    // Stored ahead of the early returns, so a repeated call on the hooked window can still swap
    // the filter.
    hook.filter = filter;
    if (window == nullptr || !IsWindow(window) || (window == hook.window && hook.previous != nullptr))
        return;
    const LONG current = GetWindowLongA(window, GWL_WNDPROC);
    // If our own procedure were saved as the previous one, forwarding a message would call itself
    // without end.
    if (current == 0 || current == reinterpret_cast<LONG>(&GameWindowProc))
        return;
    PinPluginModule();
    hook.previous = reinterpret_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&GameWindowProc)));
    hook.window = window;
}

HWND HookedGameWindow() { return hook.previous != nullptr ? hook.window : nullptr; }

void RestoreGameWindowProc()
{
    if (hook.window == nullptr || hook.previous == nullptr || !IsWindow(hook.window))
        return;
    SetWindowLongA(hook.window, GWL_WNDPROC, reinterpret_cast<LONG>(hook.previous));
    // Clearing this marks the hook as removed, so the same window can be subclassed again later.
    hook.previous = nullptr;
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hook.filter != nullptr && hook.filter(message, wParam, lParam))
        return 0;
    if (hook.previous != nullptr)
        return CallWindowProcA(hook.previous, window, message, wParam, lParam);
    // Gives messages default handling while no earlier procedure is recorded, as after a restore.
    return DefWindowProcA(window, message, wParam, lParam);
}

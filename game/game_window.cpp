#include "game/game_window.h"

#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"
#include "game/module_unload_watch.h"

namespace {

constexpr LRESULT probeAnswer = 0x5C0B0A4D;  // what our procedure answers to our own probe

// The window we are on, what it called before us, and what decides about each message.
struct WindowHook {
    HWND window;
    WNDPROC previous;            // null when not installed
    HMODULE previousModule;      // the module holding `previous`; null for none (a system thunk)
    volatile bool previousGone;  // that module has left: the class procedure stands in
    WNDPROC classProcedure;      // the window class's own procedure
    bool unloadsWatched;         // the loader reports unloads; otherwise checked every frame
    UINT probeMessage;           // registered once; 0 until then
    WindowMessageFilter filter;
};
WindowHook hook;

HMODULE ModuleOf(WNDPROC procedure)
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(procedure), &module))
        return nullptr;
    return module;
}

// Runs inside the loader's unload: plain writes only.
void NoteModuleUnload(HMODULE module)
{
    if (module != nullptr && module == hook.previousModule)
        hook.previousGone = true;
}

// Where the messages we pass on go now.
WNDPROC PassOnProcedure()
{
    return hook.previousGone ? hook.classProcedure : hook.previous;
}

void Subclass(HWND window)
{
    // Ours already (a window we were on before): passing it on to ourselves would never end.
    if (GetWindowLongA(window, GWL_WNDPROC) == reinterpret_cast<LONG>(&GameWindowProc))
        return;
    PinPluginModule();
    if (hook.probeMessage == 0)
        hook.probeMessage = RegisterWindowMessageA("Scoreboard.asi game window subclass");
    if (!hook.unloadsWatched)
        hook.unloadsWatched = WatchModuleUnloads(NoteModuleUnload);
    const LONG previous = SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG>(&GameWindowProc));
    if (previous == 0)
        return;
    hook.classProcedure = reinterpret_cast<WNDPROC>(GetClassLongA(window, GCL_WNDPROC));
    hook.previousModule = ModuleOf(reinterpret_cast<WNDPROC>(previous));
    hook.previousGone = false;
    hook.previous = reinterpret_cast<WNDPROC>(previous);
    hook.window = window;
}

// Whether our procedure still gets the window's messages: it is the window's procedure, or a
// module that subclassed after us passes our probe down to it.
bool IsHookInChain(HWND window)
{
    const LONG current = GetWindowLongA(window, GWL_WNDPROC);
    if (current == reinterpret_cast<LONG>(&GameWindowProc))
        return true;
    return SendMessageA(window, hook.probeMessage, reinterpret_cast<WPARAM>(&hook), 0) == probeAnswer;
}

// Without the loader's notifications: a look at the module once a frame, never per message.
void CheckPreviousModule()
{
    if (!hook.unloadsWatched && hook.previousModule != nullptr && !hook.previousGone &&
        ModuleOf(hook.previous) != hook.previousModule)
        hook.previousGone = true;
}

}  // namespace

HWND FindGameWindow()
{
    HWND window = reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle));
    return window != nullptr ? window : GetActiveWindow();
}

void KeepGameWindowHook(WindowMessageFilter filter, bool wanted)
{
    KeepGameWindowHookOn(FindGameWindow(), filter, wanted);
}

void KeepGameWindowHookOn(HWND window, WindowMessageFilter filter, bool wanted)
{
    hook.filter = filter;
    if (window == nullptr || !IsWindow(window))
        return;
    const bool installed = hook.previous != nullptr;
    if (!installed || window != hook.window) {
        if (wanted || installed)
            Subclass(window);
        return;
    }
    CheckPreviousModule();
    if (!IsHookInChain(window))
        Subclass(window);
}

HWND HookedGameWindow() { return hook.previous != nullptr ? hook.window : nullptr; }

void RestoreGameWindowProc()
{
    StopWatchingModuleUnloads();
    hook.unloadsWatched = false;
    if (hook.window == nullptr || hook.previous == nullptr || !IsWindow(hook.window))
        return;
    hook.filter = nullptr;
    if (GetWindowLongA(hook.window, GWL_WNDPROC) != reinterpret_cast<LONG>(&GameWindowProc))
        return;
    SetWindowLongA(hook.window, GWL_WNDPROC, reinterpret_cast<LONG>(PassOnProcedure()));
    hook.previous = nullptr;
}

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == hook.probeMessage && message != 0 && wParam == reinterpret_cast<WPARAM>(&hook))
        return probeAnswer;
    const MessageRoute route = hook.filter != nullptr ? hook.filter(message, wParam, lParam) : MessageRoute::toGame;
    if (route == MessageRoute::kept)
        return 0;
    const WNDPROC passOn = PassOnProcedure();
    if (route == MessageRoute::toGame && passOn != nullptr)
        return CallWindowProcA(passOn, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

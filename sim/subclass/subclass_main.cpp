// Another mod that subclasses the game window before the plug-in does, as many do from their
// first frame: it puts its own procedure on the window and passes every message on to the one it
// replaced. Two images of this source:
// - SimSubclass.dll puts its saved procedure back when it is unloaded, whatever is on the window
//   by then, which drops anyone who subclassed after it (`subclass_restored`);
// - SimSubclassLeaving.dll (SIM_SUBCLASS_LEAVES) is unloaded without doing so, its procedure
//   left in the chain over code that is gone (`subclass_left`).
#include "sim/common/event_sink.h"

#include <windows.h>

#include <string>

namespace {

constexpr uintptr_t gameWindowHandle = 0xC97C1C;  // HWND of the game window, or 0

struct Subclass {
    char fileName[MAX_PATH];  // this copy's own file name, for the events
    HWND window;              // null until subclassed
    WNDPROC previous;
};
Subclass subclass;

EventFields ModuleFields() { return EventFields().Str("module", subclass.fileName); }

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(subclass.previous, window, message, wParam, lParam);
}

bool SubclassOnce(HWND window)
{
    if (subclass.window != nullptr || window == nullptr || !IsWindow(window))
        return false;
    subclass.previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    subclass.window = window;
    RecordSimEvent("subclass", ModuleFields().Hex("previous", reinterpret_cast<uintptr_t>(subclass.previous))
                                   .Hex("procedure", reinterpret_cast<uintptr_t>(&SubclassProc)));
    return true;
}

void LeaveTheWindow()
{
    if (subclass.window == nullptr || !IsWindow(subclass.window))
        return;
#ifdef SIM_SUBCLASS_LEAVES
    RecordSimEvent("subclass_left", ModuleFields());
#else
    const bool current =
        GetWindowLongPtrA(subclass.window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc);
    SetWindowLongPtrA(subclass.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass.previous));
    RecordSimEvent("subclass_restored", ModuleFields().Bool("was_current", current));
#endif
}

void NoteOwnFileName(HINSTANCE instance)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
    const std::string full(path, length);
    const std::string name = full.substr(full.find_last_of("\\/") + 1);
    lstrcpynA(subclass.fileName, name.c_str(), MAX_PATH);
}

}  // namespace

// The host calls it once a frame, after the game's per-frame routine: the first frame that finds
// the game window subclasses it.
extern "C" __declspec(dllexport) void SimSiblingFrame(void*)
{
    SubclassOnce(*reinterpret_cast<HWND*>(gameWindowHandle));
}

// For a unit test's own window. 1 when subclassed now.
extern "C" __declspec(dllexport) int SimSubclassWindow(HWND window) { return SubclassOnce(window) ? 1 : 0; }

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        NoteOwnFileName(instance);
    } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        LeaveTheWindow();
    }
    return TRUE;
}

#include "plugin/lifecycle.h"

#include "core/paths.h"
#include "core/settings.h"
#include "game/device_reset_chain.h"
#include "game/game_window.h"
#include "plugin/device_objects.h"
#include "plugin/holder_release.h"
#include "plugin/plugin_life.h"
#include "plugin/startup_thread.h"

PluginLife pluginLife;

void AttachPlugin(HMODULE self)
{
    DisableThreadLibraryCalls(self);
    char modulePath[MAX_PATH];
    DWORD length = GetModuleFileNameA(self, modulePath, MAX_PATH);
    char path[MAX_PATH];
    DeriveSettingsPath(modulePath, length, path);
    SetSettingsPath(path);
    LoadSettings();
    // A reference for the thread, returned when it ends (see StartupThread).
    HMODULE reference = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&StartupThread),
                            &reference))
        reference = nullptr;
    pluginLife.startupThread = CreateThread(nullptr, 0, StartupThread, reference, 0, nullptr);
    if (pluginLife.startupThread == nullptr && reference != nullptr)
        FreeLibrary(reference);
}

void DetachPlugin(bool processTerminating)
{
    pluginLife.stopRequested = true;
    if (processTerminating) {
        // Every other thread is already gone and Direct3D, D3DX and the client may be unloaded:
        // touch nothing of theirs. The OS reclaims the rest.
        DeactivateDeviceResetCallbacks();
        return;
    }
    if (HANDLE thread = pluginLife.startupThread) {
        // The thread's own last reference ends in this detach: it cannot wait for itself.
        if (GetThreadId(thread) != GetCurrentThreadId())
            WaitForSingleObject(thread, 1000);
        CloseHandle(thread);
        pluginLife.startupThread = nullptr;
    }
    LetGoOfEveryHolder();
    RestoreGameWindowProc();
    DeactivateDeviceResetCallbacks();
    ReleaseDrawingObjects();
}

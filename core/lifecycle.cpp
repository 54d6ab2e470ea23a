#include "core/lifecycle.h"

#include "core/settings.h"
#include "core/startup_thread.h"
#include "game/device_reset_chain.h"
#include "game/game_window_proc.h"
#include "game/overlay_calls.h"

char settingsPath[MAX_PATH];
volatile bool stopRequested;
HMODULE sampBase;
ClientBuild activeBuild;

namespace {

HANDLE startupThread;
HMODULE ownModule;

}  // namespace

HMODULE GetOwnModule()
{
    if (ownModule == nullptr) {
        HMODULE found = nullptr;
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(&GetOwnModule), &found))
            ownModule = found;
    }
    return ownModule;
}

void AttachPlugin(HMODULE self)
{
    DisableThreadLibraryCalls(self);
    char modulePath[MAX_PATH];
    DWORD length = GetModuleFileNameA(self, modulePath, MAX_PATH);
    DeriveSettingsPath(modulePath, length, settingsPath);
    LoadSettings();
    startupThread = CreateThread(nullptr, 0, StartupThread, nullptr, 0, nullptr);
}

void DetachPlugin(bool processTerminating)
{
    stopRequested = true;
    if (processTerminating) {
        // Every other thread is already gone and Direct3D, D3DX and the client may be unloaded:
        // touch nothing of theirs. The OS reclaims the rest.
        DeactivateDeviceResetCallbacks();
        return;
    }
    if (startupThread != nullptr) {
        WaitForSingleObject(startupThread, 1000);
        CloseHandle(startupThread);
        startupThread = nullptr;
    }
    RestoreGameWindowProc();
    DeactivateDeviceResetCallbacks();
    CallReleaseScoreboardFonts();
    CallReleaseUiFonts();
}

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
    // A reference for the thread, returned when it ends (see StartupThread).
    HMODULE reference = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&StartupThread),
                            &reference))
        reference = nullptr;
    startupThread = CreateThread(nullptr, 0, StartupThread, reference, 0, nullptr);
    if (startupThread == nullptr && reference != nullptr)
        FreeLibrary(reference);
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
        // The thread's own last reference ends in this detach: it cannot wait for itself.
        if (GetThreadId(startupThread) != GetCurrentThreadId())
            WaitForSingleObject(startupThread, 1000);
        CloseHandle(startupThread);
        startupThread = nullptr;
    }
    RestoreGameWindowProc();
    DeactivateDeviceResetCallbacks();
    CallReleaseDrawBatchObjects();
    CallReleaseScoreboardFonts();
    CallReleaseUiFonts();
}

#include "game/device_reset_chain.h"

#include "core/fault_guard.h"
#include "game/game_memory.h"
#include "game/module_pin.h"

#include <windows.h>

// Shared with device_reset_thunks.S: the previous target of each site (0 until it is rewritten)
// and the thunks' own addresses.
extern "C" {
volatile uintptr_t beforeResetSlots[game::resetSiteCount];
volatile uintptr_t afterResetSlots[game::resetSiteCount];
extern const uintptr_t beforeResetThunks[game::resetSiteCount];
extern const uintptr_t afterResetThunks[game::resetSiteCount];

void RunBeforeResetCallback();
void RunAfterResetCallback();
}

namespace {

// Other modules in the game take the same mutex before they rewrite game code.
constexpr char patchMutexName[] = "Local\\ZavrinHq_GtaSaHookPatchMutex";
constexpr DWORD patchMutexWait = 5000;

volatile LONG chainInstalled;  // set once, by the first installation
volatile LONG chainActive;     // 1 while the thunks run the plug-in's callbacks
ResetCallback volatile onBeforeReset;
ResetCallback volatile onAfterReset;

void DoNothing() {}

// A fault in the plug-in's own callback must not keep the game from resetting its device.
void RunResetCallback(ResetCallback callback)
{
    if (callback == nullptr || InterlockedCompareExchange(&chainActive, 0, 0) != 1)
        return;
    Guarded([callback] { callback(); });
}

int RewriteResetSites(const uintptr_t (&beforeSites)[game::resetSiteCount],
                      const uintptr_t (&afterSites)[game::resetSiteCount])
{
    int rewritten = 0;
    for (int i = 0; i < game::resetSiteCount; ++i) {
        rewritten += RedirectRelativeCall(beforeSites[i], beforeResetThunks[i], &beforeResetSlots[i]);
        rewritten += RedirectRelativeCall(afterSites[i], afterResetThunks[i], &afterResetSlots[i]);
    }
    return rewritten;
}

}  // namespace

extern "C" void RunBeforeResetCallback() { RunResetCallback(onBeforeReset); }
extern "C" void RunAfterResetCallback() { RunResetCallback(onAfterReset); }

int InstallDeviceResetChain(ResetCallback onBefore)
{
    if (reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)) != game::imageBase)
        return 0;
    if (InterlockedCompareExchange(&chainInstalled, 1, 0) != 0)
        return 0;
    return InstallDeviceResetChainAt(game::resetBeforeSites, game::resetAfterSites, onBefore, DoNothing);
}

int InstallDeviceResetChainAt(const uintptr_t (&beforeSites)[game::resetSiteCount],
                              const uintptr_t (&afterSites)[game::resetSiteCount], ResetCallback onBefore,
                              ResetCallback onAfter)
{
    onBeforeReset = onBefore;
    onAfterReset = onAfter;
    InterlockedExchange(&chainActive, 1);
    PinPluginModule();

    // Whatever the wait returns (granted, abandoned, timed out), the sites are rewritten.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, patchMutexName);
    if (mutex != nullptr)
        WaitForSingleObject(mutex, patchMutexWait);
    const int rewritten = RewriteResetSites(beforeSites, afterSites);
    if (mutex != nullptr) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return rewritten;
}

void DeactivateDeviceResetCallbacks() { InterlockedExchange(&chainActive, 0); }

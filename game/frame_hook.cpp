#include "game/frame_hook.h"

#include "client/client_operations.h"
#include "core/lifecycle.h"
#include "core/settings.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"
#include "game/overlay_calls.h"
#include "game/overlay_pass.h"
#include "scoreboard/panel_state.h"
#include "settings_ui/settings_mode.h"

#include <windows.h>

volatile uintptr_t previousFrameTarget;

namespace {

constexpr uint64_t snapshotInterval = 100;  // ms between rebuilds while the panel is up

bool wasScoreboardShown;    // the scoreboard branch ran in the previous frame
uint64_t lastSnapshotTick;  // GetTickCount64 of the last rebuild, 0 before the first

// Keeps the snapshot fresh while the client wants its list shown; otherwise forgets the
// per-opening state. True when the panel is to be drawn this frame.
bool UpdateScoreboardRequest()
{
    if (!settings.enabled || !IsClientScoreboardShown() || SettingsMode) {
        CallResetFrameRateMeter();
        selectedId = noPlayerId;
        CallResetLastClickedId();
        return false;
    }
    const bool justOpened = !wasScoreboardShown;
    CallRequestScoresAndPings(justOpened);
    const uint64_t now = GetTickCount64();
    if (IsSnapshotRebuildDue(justOpened, lastSnapshotTick, now)) {
        lastSnapshotTick = now;
        CallBuildPlayerSnapshot();
        CallSortPlayerSnapshot();
    }
    return true;
}

// The game expects these reset after anything else drew in its frame.
void ResetGameOverlayWords()
{
    for (uintptr_t word : game::overlayResetWords)
        WriteU32(word, 0xFFFFFFFF);
}

}  // namespace

bool IsSnapshotRebuildDue(bool justOpened, uint64_t lastRebuildTick, uint64_t now)
{
    return justOpened || lastRebuildTick == 0 || now - lastRebuildTick >= snapshotInterval;
}

void InstallFrameHook() { InstallFrameHookAt(game::frameCallSite); }

bool IsFrameHookInstalled() { return previousFrameTarget != 0; }

bool InstallFrameHookAt(uintptr_t site)
{
    if (ReadByte(site) != 0xE8)
        return false;
    PinPluginModule();
    return RedirectRelativeCall(site, reinterpret_cast<uintptr_t>(&FrameHook), &previousFrameTarget);
}

extern "C" void RunPluginFrame()
{
    if (stopRequested)
        return;

    const bool showing = UpdateScoreboardRequest();
    wasScoreboardShown = showing;
    const bool settingsOpen = SettingsMode;

    // Minimised: the device has nothing to present; the snapshot above still keeps fresh.
    HWND window = reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle));
    if (window != nullptr && IsIconic(window))
        return;

    auto* device = reinterpret_cast<IDirect3DDevice9*>(ReadU32(game::direct3DDevice));
    if (device == nullptr)
        return;
    // A lost device is reset by the game next; a reset reached through a call site that could
    // not be chained must find the plug-in's device objects gone as well.
    if (device->TestCooperativeLevel() != D3D_OK) {
        ReleaseOverlayDeviceObjects();
        return;
    }

    if (RunOverlayPass(device, settingsOpen, showing))
        ResetGameOverlayWords();
}

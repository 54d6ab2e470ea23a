#include "plugin/frame_pass.h"

#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/game_window.h"
#include "plugin/device_objects.h"
#include "plugin/input_path.h"
#include "plugin/plugin_life.h"
#include "render/overlay_pass.h"
#include "scoreboard/player_watch.h"
#include "scoreboard/scoreboard_panel.h"
#include "scoreboard/scoreboard_refresh.h"
#include "settings_ui/settings_window.h"
#include "ui/input_capture.h"
#include "ui/toast.h"

#include <windows.h>

namespace {

// One frame's drawing, handed through the overlay pass.
struct OverlayFrame {
    Surface surface;
    const FrameInput* input;
    uint32_t now;
};

void DrawOverlayFrame(IDirect3DDevice9* device, const void* context)
{
    const OverlayFrame& frame = *static_cast<const OverlayFrame*>(context);
    DrawOverlay(device, frame.surface, *frame.input, frame.now);
}

// The game expects these reset after anything else drew in its frame.
void ResetGameOverlayWords()
{
    for (uintptr_t word : game::overlayResetWords)
        WriteU32(word, 0xFFFFFFFF);
}

}  // namespace

void RunPluginFrame()
{
    if (IsStopRequested())
        return;

    // What the plug-in holds of the game stays held, and its one subclass of the game window stays
    // on it (it goes in with the first surface shown: the mouse of a surface comes through it).
    KeepInputHeld();
    const Surface surface = ShownSurface();
    KeepGameWindowHook(FilterGameWindowMessage, surface != Surface::none);

    // Who comes and goes is watched whatever is shown; the list is kept fresh, or its opening
    // forgotten, whatever is drawn below.
    if (WatchPlayers(GetTickCount()))
        TakeChangedLeftPlayers();
    RefreshScoreboard(surface == Surface::panel, GetTickCount64());
    const FrameInput input = TakeFrameInput();

    // Minimised: the device has nothing to present.
    HWND window = reinterpret_cast<HWND>(ReadU32(game::mainWindowHandle));
    if (window != nullptr && IsIconic(window))
        return;

    auto* device = reinterpret_cast<IDirect3DDevice9*>(ReadU32(game::direct3DDevice));
    if (device == nullptr)
        return;
    // A lost device is reset by the game next; a reset reached through a call site that could
    // not be chained must find the plug-in's device objects gone as well.
    if (device->TestCooperativeLevel() != D3D_OK) {
        PrepareForDeviceReset();
        return;
    }

    const OverlayFrame frame = {surface, &input, GetTickCount()};
    if (RunOverlayPass(device, DrawOverlayFrame, &frame))
        ResetGameOverlayWords();
}

void DrawOverlay(IDirect3DDevice9* device, Surface surface, const FrameInput& input, uint32_t now)
{
    if (surface == Surface::settings) {
        DrawSettingsWindow(device, input, now);
        return;
    }
    if (surface == Surface::panel)
        DrawScoreboardPanel(device, input, now);
    DrawToast(device, now);
}

#include "settings_ui/settings_mode.h"

#include "client/client_operations.h"
#include "family/sibling_registry.h"
#include "game/frame_hook.h"
#include "game/player_controls.h"
#include "scoreboard/scoreboard_panel.h"

#include <windows.h>

SettingsModeState settingsMode;

namespace {

void EnterSettingsMode(bool place, float x, float y)
{
    LeaveHeldPanel();  // its cursor and controls handed over to the window
    CloseOtherSiblingSettings();
    settingsMode.open = true;
    ++settingsMode.openings;
    settingsMode.placeRequested = place;
    settingsMode.placeX = x;
    settingsMode.placeY = y;
    // The window closes on Escape's "pressed since the last query" bit, which keeps a press
    // from before the opening (the one that closed the chat box, say) until someone asks.
    GetAsyncKeyState(VK_ESCAPE);
    SetClientCursor(loadedClient, true);
    KeepControlsFrozen();
}

void LeaveSettingsMode()
{
    settingsMode.open = false;
    if (settingsMode.controlsFrozenByUs) {
        FreezePlayerControls(false);
        settingsMode.controlsFrozenByUs = false;
    }
    SetClientCursor(loadedClient, false);
}

}  // namespace

// Without the frame hook the window could never be drawn: the command leaves the cursor and the
// controls alone rather than freeze them with nothing on screen to give them back from.
void ToggleSettingsCommand(const char* /*text*/)
{
    if (settingsMode.open)
        LeaveSettingsMode();
    else if (IsFrameHookInstalled())
        EnterSettingsMode(false, 0, 0);
}

void __cdecl OpenSettingsAt(float x, float y) { EnterSettingsMode(x >= 0 && y >= 0, x, y); }

void __cdecl CloseSettings()
{
    if (settingsMode.open)
        LeaveSettingsMode();
}

bool __cdecl IsSettingsOpen() { return settingsMode.open; }

void KeepControlsFrozen()
{
    FreezePlayerControls(true);
    settingsMode.controlsFrozenByUs = true;
}

#include "settings_ui/settings_mode.h"

#include "family/sibling_registry.h"
#include "game/frame_hook.h"
#include "scoreboard/scoreboard_panel.h"
#include "ui/input_capture.h"

SettingsModeState settingsMode;

namespace {

// The window takes the input before the panel lets go of it, so the cursor and the controls pass
// from one to the other without being given back in between.
void EnterSettingsMode(bool place, float x, float y)
{
    HoldInput(settingsHolder);
    LeaveHeldPanel();
    CloseOtherSiblingSettings();
    settingsMode.open = true;
    ++settingsMode.openings;
    settingsMode.placeRequested = place;
    settingsMode.placeX = x;
    settingsMode.placeY = y;
}

void LeaveSettingsMode()
{
    settingsMode.open = false;
    LetGoOfInput(settingsHolder);
}

}  // namespace

// Without the frame hook the window could never be drawn: neither the command nor a family
// member's call opens it, rather than freeze the controls with nothing on screen to give them
// back from.
void ToggleSettingsCommand(const char* /*text*/)
{
    if (settingsMode.open)
        LeaveSettingsMode();
    else if (IsFrameHookInstalled())
        EnterSettingsMode(false, 0, 0);
}

void __cdecl OpenSettingsAt(float x, float y)
{
    if (IsFrameHookInstalled())
        EnterSettingsMode(x >= 0 && y >= 0, x, y);
}

void __cdecl CloseSettings()
{
    if (settingsMode.open)
        LeaveSettingsMode();
}

bool __cdecl IsSettingsOpen() { return settingsMode.open; }

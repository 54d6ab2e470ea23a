#include "settings_ui/settings_mode.h"

#include "client/client_operations.h"
#include "game/frame_hook.h"
#include "game/overlay_calls.h"
#include "game/player_controls.h"

#include <windows.h>

bool SettingsMode;
bool controlsFrozenByUs;
SettingsWindowPlacement SettingsWindowState;

namespace {

bool IsLeftButtonDown() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

// A press already in progress when the window opens must not count as a click in it.
void EnterSettingsMode(bool place, float x, float y)
{
    CallCloseOtherSiblingSettings();
    SettingsMode = true;
    SettingsWindowState.prevMouseDown = IsLeftButtonDown();
    // The window closes on Escape's "pressed since the last query" bit, which keeps a press
    // from before the opening (the one that closed the chat box, say) until someone asks.
    GetAsyncKeyState(VK_ESCAPE);
    if (place) {
        SettingsWindowState.x = x;
        SettingsWindowState.y = y;
    }
    SetClientCursor(true);
    FreezePlayerControls(true);
    controlsFrozenByUs = true;
}

void LeaveSettingsMode()
{
    SettingsMode = false;
    SettingsWindowState.dragging = false;
    CallResetActiveSlider();
    if (controlsFrozenByUs) {
        FreezePlayerControls(false);
        controlsFrozenByUs = false;
    }
    SetClientCursor(false);
}

}  // namespace

// Without the frame hook the window could never be drawn: the command leaves the cursor and the
// controls alone rather than freeze them with nothing on screen to give them back from.
void ToggleSettingsCommand(const char* /*text*/)
{
    if (SettingsMode)
        LeaveSettingsMode();
    else if (IsFrameHookInstalled())
        EnterSettingsMode(false, 0, 0);
}

void __cdecl OpenSettingsAt(float x, float y) { EnterSettingsMode(x >= 0 && y >= 0, x, y); }

void __cdecl CloseSettings()
{
    if (SettingsMode)
        LeaveSettingsMode();
}

bool __cdecl IsSettingsOpen() { return SettingsMode; }

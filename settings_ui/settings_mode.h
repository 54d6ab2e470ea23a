// Settings mode: the state in which the settings window is open, with the client's cursor shown
// and the player's controls frozen so that mouse and keys serve the window.
#pragma once

// False at load; changed only by the operations below.
extern bool SettingsMode;
// The plug-in froze the controls and must release them when the window closes.
extern bool controlsFrozenByUs;

// Where the settings panel sits and how it is being moved; kept between frames and openings.
struct SettingsWindowPlacement {
    float x = -1, y = -1;       // top-left corner in client pixels; negative: not placed yet
    bool dragging = false;      // being moved by its title bar
    float grabX = 0, grabY = 0; // mouse offset from the corner when the move began
    bool prevMouseDown = false; // left button in the previous frame: presses and releases
};
extern SettingsWindowPlacement SettingsWindowState;

// Handler of the chat commands "modtab" and "scoreboard": opens the window when it is closed
// and closes it when it is open. The command's text is ignored. Nothing opens while the game's
// frames do not reach the plug-in (no frame hook): no window could be shown.
void ToggleSettingsCommand(const char* text);

// Sibling plug-ins reach the next three through our exported record: cdecl, floats as floats.
// Opens the window (again, if it is open), at (x, y) when both are not negative, else where it
// was; every other family member closes its own window first.
void __cdecl OpenSettingsAt(float x, float y);
// Closes the window when it is open.
void __cdecl CloseSettings();
bool __cdecl IsSettingsOpen();

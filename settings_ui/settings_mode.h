// Settings mode: the state in which the settings window is open. It holds the player's input
// (ui/input_capture.h): the client's cursor shown and the player's controls frozen, so that the
// mouse serves the window.
#pragma once

#include <cstdint>

// Owned here; changed only by the operations below.
struct SettingsModeState {
    bool open;                // the settings window is open; false at load
    uint32_t openings;        // counts the openings: the window starts each one afresh
    bool placeRequested;      // the latest opening asked for the window's corner to be at
    float placeX, placeY;     // (placeX, placeY)
};
extern SettingsModeState settingsMode;

// Handler of the chat commands "modtab" and "scoreboard": opens the window when it is closed
// and closes it when it is open. The command's text is ignored. Nothing opens while the game's
// frames do not reach the plug-in (no frame hook): no window could be shown.
void ToggleSettingsCommand(const char* text);

// Sibling plug-ins reach the next three through our exported record: cdecl, floats as floats.
// Opens the window (again, if it is open), at (x, y) when both are not negative, else where it
// was; every other family member closes its own window first. Nothing without the frame hook,
// as for the command.
void __cdecl OpenSettingsAt(float x, float y);
// Closes the window when it is open.
void __cdecl CloseSettings();
bool __cdecl IsSettingsOpen();

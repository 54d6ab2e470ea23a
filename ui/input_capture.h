// The one owner of what the plug-in takes from the game while a surface has the player's
// attention: the client's mouse cursor, the player's frozen controls and the keyboard. The
// settings window, find mode and the player menu hold it; it alone calls the client and the game
// for them, with one policy:
// - the first holder's take shows the cursor (unless the client's list shows it already) and
//   freezes the controls; while anyone holds, the controls are frozen again every frame, and when
//   the client's list closes (its close hides the cursor) the cursor is shown again;
// - when the last holder lets go, the controls return to what they were at the first take, and
//   the cursor is hidden unless the client's list is shown: while the list shows, the client owns
//   the cursor and it stays.
#pragma once

#include <cstdint>

enum InputHolder : uint8_t {
    settingsHolder = 1,  // the settings window: cursor and controls
    findHolder = 2,      // find mode: cursor, controls and the keyboard
    menuHolder = 4,      // the player menu: cursor, controls and the keyboard
};

// Owned here; changed only by the operations below.
struct InputCaptureState {
    uint8_t holders;          // InputHolder bits
    uint8_t controlsBefore;   // the controls byte when the first holder took them
    bool listShown;           // the client's list at the last frame's look
};
extern InputCaptureState inputCapture;

// A holder takes the input: the cursor shown unless the client's list shows it, the controls
// frozen; again when the holder already holds (an opening run once more), nothing more when it
// joins other holders.
void HoldInput(InputHolder holder);
// A holder lets go; the last one gives everything back.
void LetGoOfInput(InputHolder holder);
// Every holder at once (their own states are theirs to end); nothing when none holds.
void LetGoOfAllInput();

// Whether any of these holders holds.
bool IsInputHeldBy(uint8_t holders);
// Whether find mode or the menu has the keyboard: keys and characters are theirs, not the game's.
bool IsKeyboardHeld();

// Once a frame, before anything is drawn: the controls kept frozen while held, and the cursor
// shown again after the client's list closed under a holder.
void KeepInputHeld();

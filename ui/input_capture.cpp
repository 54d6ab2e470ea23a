/*
 * Counts holders as bits in one shared mask: leaving zero saves the player's controls, returning
 * to zero restores them. In between, a per-frame call renews the freeze and watches for the
 * client's list closing.
 */
#include "ui/input_capture.h"

#include "client/client_operations.h"
#include "game/player_controls.h"

InputCaptureState inputCapture;

namespace {

constexpr uint8_t keyboardHolders = findHolder | menuHolder;

// The last holder let go: the game as the first holder found it, the list's cursor left alone.
void GiveBack()
{
    RestorePlayerControlsState(inputCapture.controlsBefore);
    if (!IsClientScoreboardShown(loadedClient))
        SetClientCursor(loadedClient, false);
}

}  // namespace

void HoldInput(InputHolder holder)
{
    // Worked out before the bit is set: with holders at 2, taking 4 joins and stops early, while
    // taking 2 again shows the cursor and freezes once more.
    const bool joinsOthers = inputCapture.holders != 0 && (inputCapture.holders & holder) == 0;
    // Read only from an empty mask; a later read would save the frozen controls as the state to
    // restore.
    if (inputCapture.holders == 0)
        inputCapture.controlsBefore = ReadPlayerControlsState();
    inputCapture.holders |= holder;
    if (joinsOthers)
        return;  // taken already
    if (!IsClientScoreboardShown(loadedClient))
        SetClientCursor(loadedClient, true);
    FreezePlayerControls();
}

void LetGoOfInput(InputHolder holder)
{
    // Without this, a holder that never took the input would trigger a restore from an old saved
    // byte.
    if ((inputCapture.holders & holder) == 0)
        return;
    inputCapture.holders &= static_cast<uint8_t>(~holder);
    if (inputCapture.holders == 0)
        GiveBack();
}

void LetGoOfAllInput()
{
    if (inputCapture.holders == 0)
        return;
    inputCapture.holders = 0;
    GiveBack();
}

bool IsInputHeldBy(uint8_t holders) { return (inputCapture.holders & holders) != 0; }

bool IsKeyboardHeld() { return IsInputHeldBy(keyboardHolders); }

void KeepInputHeld()
{
    const bool listShown = IsClientScoreboardShown(loadedClient);
    const bool listClosed = inputCapture.listShown && !listShown;
    // Updated even when nobody holds, so a close seen then is not mistaken for a new one after a
    // later take.
    inputCapture.listShown = listShown;
    if (inputCapture.holders == 0)
        return;
    FreezePlayerControls();
    if (listClosed)
        SetClientCursor(loadedClient, true);
}

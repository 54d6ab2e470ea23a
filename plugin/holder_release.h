// Everything that holds the player's input, let go at once: when the game loses the focus, before
// a device reset and at detach the settings window closes, find mode ends and the player menu
// closes, and the cursor and the controls are back as they were before the first of them took
// them.
#pragma once

void LetGoOfEveryHolder();

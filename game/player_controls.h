// Freezing the player's controls while the plug-in's own window takes the mouse and keys.
#pragma once

#include <cstdint>

// The game's controls byte becomes 1 and its 24-byte controls block is cleared, so no key held at
// that moment keeps acting.
void FreezePlayerControls();
// The controls byte as it is now (a cut-scene or another mod may have frozen the player); 0 when
// it cannot be read. Put back as it was, the 24-byte block left alone.
uint8_t ReadPlayerControlsState();
void RestorePlayerControlsState(uint8_t state);

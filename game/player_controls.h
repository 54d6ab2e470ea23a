// Freezing the player's controls while the plug-in's own window takes the mouse and keys.
#pragma once

// Freeze: the game's controls byte becomes 1 and its 24-byte controls block is cleared, so no
// key held at that moment keeps acting. Release: the byte becomes 0, the block is left alone.
void FreezePlayerControls(bool freeze);

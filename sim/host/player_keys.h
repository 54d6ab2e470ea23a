// The game's own keyboard reading: it polls the keys that move the player once a frame, and
// leaves them alone while a plug-in holds the controls frozen (0xB73562 = 1).
#pragma once

// After the frame's messages: records `player_input` for each movement key held (W, A, S, D,
// space) unless the controls are frozen.
void ReadPlayerKeys();

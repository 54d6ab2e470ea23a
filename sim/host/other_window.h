// Another program in front of the game, as in windowed mode: a window of a thread of its own
// (so the game's thread loses the activation, WM_ACTIVATEAPP included), laid over the game window
// and brought to the foreground, and the game window brought back.
#pragma once

// `foreground other`: the other window over the game window, in the foreground; false when it
// could not be made or did not become the foreground window (`foreground`).
bool BringOtherWindowToFront();
// `foreground game`: the other window hidden and the game window in the foreground again.
bool BringGameWindowToFront();
// At the session's end: the other window's thread ends.
void CloseOtherWindow();

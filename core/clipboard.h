// The Windows clipboard, for texts a player copies out of the game (a name, an id).
#pragma once

#include <windows.h>

// Puts `text` (ANSI, at most 255 bytes are taken) on the clipboard as CF_TEXT, owned by `owner`
// (a window of ours or the game's: without one the system refuses the data). False when the
// clipboard could not be opened (another program holds it), emptied or given the text.
bool CopyTextToClipboard(HWND owner, const char* text);

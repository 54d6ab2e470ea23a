// The Windows clipboard, for texts a player copies out of the game (a name, an id).
#pragma once

#include <windows.h>

// Puts `text` (ANSI, at most 255 bytes are taken, never half a character) on the clipboard as
// CF_TEXT and as CF_UNICODETEXT converted from the ANSI code page, owned by `owner` (a window of
// ours or the game's: without one the system refuses the data). With CF_TEXT alone the system
// would make the Unicode text through the code page of the keyboard layout active when the
// clipboard closes: a Cyrillic name copied under the English layout would paste as Latin
// letters. False when the clipboard could not be opened (another program holds it), emptied or
// given the text.
bool CopyTextToClipboard(HWND owner, const char* text);

// Input through the system's own path: the cursor position and button state the plug-in polls
// (GetCursorPos, GetAsyncKeyState) change, and the window messages follow from them.
#pragma once

#include <windows.h>

#include <string>

// Key names: tab, enter, escape, space, backspace, pageup, pagedown, home, end, f1..f12, a..z,
// 0..9, or a number (virtual-key code). 0 for an unknown name.
WORD VirtualKeyOf(const std::string& name);
void SendKey(WORD virtualKey, bool down);
// Types the text (bytes in the ANSI code page) character by character: each one's key down and
// up, so that the message pump's TranslateMessage makes the WM_CHAR between them.
void TypeText(const std::string& text);
// Moves the pointer to a point of the window's client area.
void MovePointerTo(HWND window, int x, int y);
// button: "left" or "right".
bool SendButton(const std::string& button, bool down);
void SendWheel(int delta);
// The pointer's position in client coordinates.
POINT PointerInClient(HWND window);

// The game's main window: a borderless window whose client area is the game's resolution, with
// the game's own window procedure, which records the input messages that reach it.
#pragma once

#include <windows.h>

HWND CreateGameWindow(int x, int y, int width, int height);
void DestroyGameWindow();
HWND GameWindow();
WNDPROC GameWindowProcedure();  // the game's own procedure (not whatever subclasses it now)

void ResizeGameWindow(int width, int height);
// Dispatches every waiting message; false once the window was closed.
bool PumpGameMessages();

// The game's main window: a borderless window whose client area is the game's resolution, with
// the game's own window procedure, which records the input messages that reach it.
#pragma once

#include <windows.h>

// Wine starts its desktop process for the first window of a session and gives it 10 s; under an
// emulated CPU that is not enough, and a process that misses it never gets a display driver. So
// the game waits for the desktop's driver before anything else (before the plug-ins load, whose
// wait for the client starts at once). False when it never came.
bool WaitForDesktop(DWORD timeoutMs);
HWND CreateGameWindow(int x, int y, int width, int height);
void DestroyGameWindow();
HWND GameWindow();
WNDPROC GameWindowProcedure();  // the game's own procedure (not whatever subclasses it now)

void ResizeGameWindow(int width, int height);
// Dispatches every waiting message; false once the window was closed.
bool PumpGameMessages();

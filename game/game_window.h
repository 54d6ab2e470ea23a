// The plug-in's one subclass of the game window. Every message reaches the filter the plug-in
// gave; a message the filter keeps does not reach the game (or whoever subclassed the window
// before us), every other one goes on.
#pragma once

#include <windows.h>

// True keeps the message from the game.
using WindowMessageFilter = bool (*)(UINT message, WPARAM wParam, LPARAM lParam);

// The game window: the handle at 0xC97C1C, or the active window while that is 0; null when
// there is none.
HWND FindGameWindow();

// Subclasses the game window with the filter; nothing while it is already ours. A new game window
// is subclassed in its turn. Called at every frame in which something of ours is shown.
void InstallGameWindowHook(WindowMessageFilter filter);
// The same on a given window (tests).
void InstallGameWindowHookOn(HWND window, WindowMessageFilter filter);

// The window the hook is installed on; null before.
HWND HookedGameWindow();

// Detach: puts the previous procedure back if the window still exists.
void RestoreGameWindowProc();

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Making sure Wine's desktop (its explorer process) is up before the game touches a window.
//
// Wine starts explorer for the first window of a session and gives it 10 s. Under an emulated
// CPU it takes far longer; the process that asked then has no display driver for good. So the
// game never asks first: it starts explorer itself when none runs, and waits until explorer has
// published its display device (a global atom named after the device's GUID, which every later
// window of the session looks up), using only calls that do not start a desktop themselves.
#pragma once

#include <windows.h>

// In the game process, before any window call. False when the desktop did not come in time.
bool EnsureDesktopReady(DWORD timeoutMs, int* explorerStarts);

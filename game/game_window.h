// The plug-in's one subclass of the game window. Every message reaches the filter the plug-in
// gave, which decides where it goes: on to the game (or whoever subclassed the window before us),
// nowhere, or only to the system's default handling.
//
// The subclass is kept, cheaply, every frame: other mods subclass the window too, and some put
// back the procedure they saved when they unload, which drops everyone who came after them. When
// ours is neither the window's procedure nor in its chain any more, the window is subclassed
// again on top. The procedure we pass messages on to is called only while its module is loaded
// (the loader tells us when a module leaves); once it is gone, the window class's own procedure
// takes its place.
#pragma once

#include <windows.h>

enum class MessageRoute {
    toGame,    // on to the procedure before ours
    kept,      // nowhere: the message is ours (answered 0)
    toSystem,  // to DefWindowProcA only, never to the game (the IME's messages in find mode)
};

using WindowMessageFilter = MessageRoute (*)(UINT message, WPARAM wParam, LPARAM lParam);

// The game window: the handle at 0xC97C1C, or the active window while that is 0; null when
// there is none.
HWND FindGameWindow();

// Once a frame. Subclasses the game window with the filter once `wanted` (something of ours is
// shown); from then on, whatever is shown, a new game window is subclassed in its turn and a
// subclass another module dropped is put back on top.
void KeepGameWindowHook(WindowMessageFilter filter, bool wanted);
// The same on a given window (tests).
void KeepGameWindowHookOn(HWND window, WindowMessageFilter filter, bool wanted);

// The window the hook is installed on; null before.
HWND HookedGameWindow();

// Detach: puts the previous procedure back if the window still exists and ours is its procedure;
// under another module's subclass ours stays in the chain, passing everything on.
void RestoreGameWindowProc();

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

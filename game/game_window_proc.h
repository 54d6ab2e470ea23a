// The scoreboard's subclass of the game window: while the panel is shown, left clicks over it
// do not reach the game and the mouse wheel scrolls the list. The panel itself polls the mouse.
#pragma once

#include <windows.h>

// Subclasses the game window (the handle at 0xC97C1C) when it exists; called at each panel
// draw, nothing once installed. A failed attempt is repeated at the next call.
void InstallGameWindowProc();
void InstallGameWindowProcOn(HWND window);

// The window GameWindowProc was installed on; null before.
HWND HookedGameWindow();

// Detach: puts the previous procedure back if the window still exists.
void RestoreGameWindowProc();

LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The panel's share of one message while the panel is shown: the wheel scrolls by three rows
// per whole notch, and left-button messages inside PanelRect (edges included) are kept from the
// game. True when the message is consumed.
bool ConsumePanelInput(UINT message, WPARAM wParam, LPARAM lParam);

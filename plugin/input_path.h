// The one input path: every message to the game window passes the filter, which notes what a
// surface will want (wheel movement, typed characters, key downs and ups) and decides what the
// game gets of it; once per frame the frame pass takes the frame's input from here.
#pragma once

#include "game/game_window.h"
#include "ui/frame_input.h"

#include <windows.h>

// The filter of the game window's subclass (game/game_window.h):
// - while the panel is shown it keeps the wheel and the button messages inside the panel or its
//   open menu (edges included) from the game;
// - while find mode or the menu has the keyboard it keeps every key and character from the game
//   but TAB, except the key-up of a key whose key-down the game got before; the IME's messages
//   go to the system's default handling only, which turns them into characters for the query;
//   system keys (Alt combinations, F10) go on to the game as always;
// - losing the focus (WM_ACTIVATEAPP) lets go of every holder.
MessageRoute FilterGameWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The input of one frame: the cursor in the client pixels of the game window, both buttons against
// the previous frame (read as up while the game window is not the foreground window), the wheel's
// whole notches (the rest waits), and what was typed and which keys went down or up since the last
// frame. Keys and characters noted before the settings window's latest opening are not given to it.
FrameInput TakeFrameInput();

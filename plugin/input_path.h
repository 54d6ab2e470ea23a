// The one input path: every message to the game window passes the filter, which notes what a
// surface will want (wheel movement, typed characters and keys) and keeps from the game what the
// shown surface takes; once per frame the frame pass takes the frame's input from here.
#pragma once

#include "ui/frame_input.h"

#include <windows.h>

// The filter of the game window's subclass (game/game_window.h). While the panel is shown it keeps
// the wheel and the button messages inside the panel or its open menu (edges included) from the
// game, and while find mode or the menu holds the panel every key and character but TAB.
bool FilterGameWindowMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The input of one frame: the cursor in the client pixels of the game window, both buttons against
// the previous frame, the wheel's whole notches (the rest waits), what was typed since the last
// frame, and (readEscape) Escape pressed since it was last asked. Escape's "pressed since" bit is
// asked only while the settings window shows, so that no one else's presses are taken from them.
FrameInput TakeFrameInput(bool readEscape);

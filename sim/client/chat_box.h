// The client's chat input box, fed by the messages its subclass of the game window receives:
// T or F6 opens it, characters go in, Backspace takes the last one out, Enter sends the text
// (a registered command runs) and Escape throws it away. A module subclassing the window after
// the client sees the messages first; what it swallows never reaches the box.
#pragma once

#include <windows.h>

// Called for every message of the client's window procedure, before it passes the message on.
void HandleChatBoxMessage(UINT message, WPARAM wParam, LPARAM lParam);

// The plug-in's life in the game process: attach and detach.
#pragma once

#include <windows.h>

// DLL_PROCESS_ATTACH / DLL_PROCESS_DETACH. processTerminating: the reserved argument was
// non-null, the process is ending and other modules may already be gone.
void AttachPlugin(HMODULE self);
void DetachPlugin(bool processTerminating);


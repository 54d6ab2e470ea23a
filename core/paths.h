// Where the plug-in lives: its own module, and the settings file beside it.
#pragma once

#include <windows.h>

// The plug-in's own module handle (looked up from an address in its code, then cached).
HMODULE GetOwnModule();

// The settings path for a module path of `length` characters as GetModuleFileNameA reported it
// (0: failed; MAX_PATH or more: truncated). The result never equals the module path.
void DeriveSettingsPath(const char* modulePath, DWORD length, char (&out)[MAX_PATH]);

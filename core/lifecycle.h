// The plug-in's life in the game process: attach, detach, and the state they own.
#pragma once

#include "client/client_build.h"

#include <windows.h>

extern char settingsPath[MAX_PATH];  // the INI file beside the plug-in; empty: no file
extern volatile bool stopRequested;  // set once, at detach
extern HMODULE sampBase;             // samp.dll, once the start-up thread found it
extern ClientBuild activeBuild;      // its build, stored right after sampBase

// The plug-in's own module handle (looked up from an address in its code, then cached).
HMODULE GetOwnModule();

// DLL_PROCESS_ATTACH / DLL_PROCESS_DETACH. processTerminating: the reserved argument was
// non-null, the process is ending and other modules may already be gone.
void AttachPlugin(HMODULE self);
void DetachPlugin(bool processTerminating);

// The settings path for a module path of `length` characters as GetModuleFileNameA reported it
// (0: failed; MAX_PATH or more: truncated). The result never equals the module path.
void DeriveSettingsPath(const char* modulePath, DWORD length, char (&out)[MAX_PATH]);

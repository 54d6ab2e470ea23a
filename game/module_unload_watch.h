// Telling when a module leaves the process, from the loader itself: the callback runs inside the
// unload (under the loader's lock, on the thread that freed the module), while the module is still
// mapped, so a pointer into it can be dropped before anything calls it again.
#pragma once

#include <windows.h>

// The callback: the module that is leaving. Keep it to plain reads and writes.
using ModuleUnloadCallback = void (*)(HMODULE module);

// Registers the callback with the loader (once; later calls change nothing). False when this
// system offers no loader notifications: the caller then checks for itself.
bool WatchModuleUnloads(ModuleUnloadCallback callback);
// Detach: no more callbacks.
void StopWatchingModuleUnloads();

// The plug-in's one background thread: waits for samp.dll, then installs the patches.
#pragma once

#include <windows.h>

DWORD WINAPI StartupThread(LPVOID moduleReference);

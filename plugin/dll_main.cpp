// Entry point of Scoreboard.asi.
#include "plugin/lifecycle.h"

// Routes process attach and detach to the plug-in's lifecycle code; on detach, a non-null reserved
// means the process is terminating.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        AttachPlugin(instance);
    else if (reason == DLL_PROCESS_DETACH)
        DetachPlugin(reserved != nullptr);
    return TRUE;
}

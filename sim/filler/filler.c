/* SimFiller.dll: a module that does nothing, a few kilobytes, copied under hundreds of names to
   fill the game process's module list the way a large mod pack does. No C runtime: its entry
   point only says yes. */
#include <windows.h>

BOOL WINAPI SimFillerEntry(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}

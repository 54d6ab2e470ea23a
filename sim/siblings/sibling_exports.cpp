// The exports through which the plug-in opens and closes the settings windows of the family's
// known siblings. One module carries all of them: a copy named "Arvelo.asi" is reached through
// the Arvo pair, one named "Hubrana.asi" through the Hubrana, Mendx Anti-AFK and Low FPS ones.
// SimSiblingBeaconry.dll is built without the Mendx pair, so Beaconry is reached by its second
// export name there. All are cdecl: open (x, y), close (). A copy named in SIM_SIBLING_FAULTS
// raises its fault in every one of them, after the call is recorded.
#include "sim/siblings/sibling_faults.h"
#include "sim/siblings/sibling_identity.h"
#include "sim/siblings/sibling_log.h"

#include <windows.h>

#include <cstdint>

#define SIBLING_OPEN_EXPORT(name)                                                       \
    extern "C" __declspec(dllexport) void __cdecl Zavrin_Open##name##Settings(float x, float y) \
    {                                                                                   \
        NoteExportOpen("Zavrin_Open" #name "Settings", x, y);                           \
        RaiseExportFaultIfAsked();                                                      \
    }

#define SIBLING_CLOSE_EXPORT(name)                                                      \
    extern "C" __declspec(dllexport) void __cdecl Zavrin_Close##name##Settings()        \
    {                                                                                   \
        NoteExportClose("Zavrin_Close" #name "Settings");                               \
        RaiseExportFaultIfAsked();                                                      \
    }

#define SIBLING_EXPORT_PAIR(name) SIBLING_OPEN_EXPORT(name) SIBLING_CLOSE_EXPORT(name)

SIBLING_EXPORT_PAIR(Arvo)
SIBLING_EXPORT_PAIR(Tovin)
SIBLING_EXPORT_PAIR(Velo)
SIBLING_EXPORT_PAIR(Plotte)
SIBLING_EXPORT_PAIR(Sentrel)
SIBLING_EXPORT_PAIR(Parlane)
SIBLING_EXPORT_PAIR(Verdure)
#ifndef SIM_SIBLING_BEACONRY_ONLY
SIBLING_EXPORT_PAIR(Mendx)
#endif
SIBLING_EXPORT_PAIR(Beaconry)
SIBLING_EXPORT_PAIR(Lumora)
SIBLING_EXPORT_PAIR(Edgeloft)
SIBLING_EXPORT_PAIR(Harmtell)
SIBLING_EXPORT_PAIR(Hubrana)
SIBLING_OPEN_EXPORT(MendxAntiAfk)
SIBLING_OPEN_EXPORT(LowFps)

namespace {

bool IsLowFpsWanted()
{
    if (!OwnIdentity().hubrana)
        return false;
    char value[8] = {};
    const DWORD length = GetEnvironmentVariableA("SIM_HUBRANA_LOW_FPS", value, sizeof value);
    return length == 1 && value[0] == '1';
}

}  // namespace

// A one-byte boolean: only AL carries the answer. The upper bytes of EAX hold junk, as an
// optimised build may leave them, so a caller that tests all of EAX reads "true" for false.
extern "C" __declspec(dllexport) uint32_t __cdecl Zavrin_IsLowFps()
{
    const bool lowFps = IsLowFpsWanted();
    NoteLowFpsQuery(lowFps);
    RaiseExportFaultIfAsked();
    return 0xA5A5A500u | (lowFps ? 1u : 0u);
}

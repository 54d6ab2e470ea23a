// SimSibling.dll: a stand-in for the other members of the mod family. One image is copied under
// the names a test needs ("Arvelo.asi", "Hubrana.asi", "FamMore1.asi", ...) and each copy
// decides at attach, from its own file name, which member it plays (see sim/README.md).
#include "sim/siblings/own_record.h"
#include "sim/siblings/sibling_counters.h"
#include "sim/siblings/sibling_faults.h"
#include "sim/siblings/sibling_identity.h"
#include "sim/siblings/sibling_log.h"

#include <windows.h>

extern "C" __declspec(dllexport) const SimSiblingCounters* SimSiblingGetCounters()
{
    return &SiblingCounters();
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        IdentifySibling(instance);
        PrepareSiblingFaults();
        BuildOwnRecord();
    } else if (reason == DLL_PROCESS_DETACH) {
        ReleaseSiblingFaults();
    }
    return TRUE;
}

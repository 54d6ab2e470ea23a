// The modules loaded in the game process, taken in one Toolhelp snapshot, so that the family's
// module names can be looked up without asking the loader for each. Under Wine a
// GetModuleHandleA for a module that is not loaded searches the whole DLL path on disk; the
// family tables hold some 30 names, most of them absent on a given machine.
#pragma once

#include <windows.h>

constexpr int maxLoadedModules = 256;  // a modded game has about a hundred
constexpr int loadedNameSize = 32;     // family members' names are short; longer ones never match

struct LoadedModule {
    HMODULE handle;
    char name[loadedNameSize];  // base name as the loader has it, e.g. "Arvelo.asi"; "" when too long
};

// About 10 KB: callers keep one on the stack for the length of one operation.
struct LoadedModules {
    bool complete;  // every module is listed; false: names are looked up one by one instead
    int count;
    LoadedModule modules[maxLoadedModules];
};

// Fills out from a snapshot of this process's modules, in the loader's order (at most 256).
void ListLoadedModules(LoadedModules& out);

// The module GetModuleHandleA(name) would give for a base name (".dll" added when the name has
// no extension; case ignored); null when it is not loaded. Asks the loader when the list is
// incomplete.
HMODULE FindLoadedModule(const LoadedModules& list, const char* name);

// The modules loaded in the game process, taken in one Toolhelp snapshot, so that the family's
// module names can be looked up without asking the loader for each. Under Wine a
// GetModuleHandleA for a module that is not loaded searches the whole DLL path on disk; the
// family tables hold some 30 names, most of them absent on a given machine.
#pragma once

#include <windows.h>

#include <vector>

constexpr int loadedNameSize = 32;  // family members' names are short; longer ones never match

struct LoadedModule {
    HMODULE handle;
    char name[loadedNameSize];  // base name as the loader has it, e.g. "Arvelo.asi"; "" when too long
};

// Every module of the process, however many a mod pack brings. A record is kept by its user from
// one snapshot to the next: the list grows only when the process holds more modules than ever
// before, so taking a snapshot allocates nothing once it has held as many.
struct LoadedModules {
    bool complete = false;  // every module is listed; false: names are looked up one by one instead
    std::vector<LoadedModule> modules;
};

// Fills out from a snapshot of this process's modules, in the loader's order.
void ListLoadedModules(LoadedModules& out);

// The module GetModuleHandleA(name) would give for a base name (".dll" added when the name has
// no extension; case ignored); null when it is not loaded. Asks the loader when the list is
// incomplete.
HMODULE FindLoadedModule(const LoadedModules& list, const char* name);

// Whether the handle is one of the listed modules; false for an incomplete list.
bool IsModuleListed(const LoadedModules& list, HMODULE module);

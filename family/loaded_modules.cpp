/*
 * Takes a snapshot of the process's modules into a list owned by the caller, then answers lookups
 * by name or by handle from that list. Both lookups depend on the flag that is set only at the end
 * of the snapshot, so a list that could not be taken is never mistaken for an empty process.
 */
#include "family/loaded_modules.h"

#include <tlhelp32.h>

#include <cstring>

namespace {

// Case-insensitive comparison of a loaded base name with a looked-up name, which gets ".dll"
// when it has no extension, as GetModuleHandleA does.
bool NameMatches(const char* loaded, const char* wanted)
{
    const size_t length = std::strlen(wanted);
    if (loaded[0] == '\0' || _strnicmp(loaded, wanted, length) != 0)
        return false;
    // The prefix already matched, so what remains is the tail: wanted "Arvelo" against loaded
    // "Arvelo.dll" leaves ".dll" and matches, while "Arvelo.asi" leaves ".asi" and does not.
    if (loaded[length] == '\0')
        return true;
    return std::strchr(wanted, '.') == nullptr && _stricmp(loaded + length, ".dll") == 0;
}

}  // namespace

void ListLoadedModules(LoadedModules& out)
{
    out.complete = false;
    out.modules.clear();  // keeps its room
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    MODULEENTRY32 entry = {};
    // Module32First fails unless dwSize holds the structure's size.
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
        if (entry.hModule == nullptr)
            continue;
        LoadedModule module;
        module.handle = entry.hModule;
        const size_t length = std::strlen(entry.szModule);
        module.name[0] = '\0';
        // 31 characters and the terminator still fit. A longer name stays empty, but the handle is
        // listed all the same, so IsModuleListed finds the module.
        if (length < loadedNameSize)
            std::memcpy(module.name, entry.szModule, length + 1);
        out.modules.push_back(module);
    }
    CloseHandle(snapshot);
    out.complete = true;
}

HMODULE FindLoadedModule(const LoadedModules& list, const char* name)
{
    if (!list.complete)
        return GetModuleHandleA(name);
    for (const LoadedModule& module : list.modules)
        if (NameMatches(module.name, name))
            return module.handle;
    return nullptr;
}

bool IsModuleListed(const LoadedModules& list, HMODULE module)
{
    if (!list.complete)
        return false;
    for (const LoadedModule& listed : list.modules)
        if (listed.handle == module)
            return true;
    return false;
}

/*
 * Copies one snapshot of the process's modules into the caller's list and answers name lookups
 * from it, first match in snapshot order. The complete flag ties the two together: it is set only
 * after a walk that did not run out of slots, and without it a lookup goes to GetModuleHandleA.
 */
#include "rail/loaded_modules.h"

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
    if (loaded[length] == '\0')
        return true;
    // Wanted "abc" matches "abc.dll", but "abcd.dll" leaves "d.dll" and fails.
    return std::strchr(wanted, '.') == nullptr && _stricmp(loaded + length, ".dll") == 0;
}

}  // namespace

void ListLoadedModules(LoadedModules& out)
{
    out.complete = false;
    out.count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    MODULEENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool fits = true;
    for (BOOL more = Module32First(snapshot, &entry); more; more = Module32Next(snapshot, &entry)) {
        // Tested before storing, so exactly 256 modules still make a complete list.
        if (out.count == maxLoadedModules) {
            fits = false;
            break;
        }
        if (entry.hModule == nullptr)
            continue;
        LoadedModule& module = out.modules[out.count++];
        module.handle = entry.hModule;
        const size_t length = std::strlen(entry.szModule);
        module.name[0] = '\0';
        // Up to 31 characters fit with the terminator; a longer name stays empty, but its handle
        // remains listed.
        if (length < loadedNameSize)
            std::memcpy(module.name, entry.szModule, length + 1);
    }
    CloseHandle(snapshot);
    out.complete = fits;
}

HMODULE FindLoadedModule(const LoadedModules& list, const char* name)
{
    if (!list.complete)
        return GetModuleHandleA(name);
    for (int i = 0; i < list.count; ++i)
        if (NameMatches(list.modules[i].name, name))
            return list.modules[i].handle;
    return nullptr;
}

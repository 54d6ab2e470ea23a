/*
 * Loads and frees the modules of the game process and finds their exports by name. Plug-ins pass
 * through LoadAsiModule into one list in load order, which the lookup, per-frame, command and
 * unload functions all work from. The client and the foreign module are loaded separately and
 * never enter that list. Paths are built on HostFolder, except the client's, which its caller
 * passes in. Loads, copies and unloads leave an event in the log, failed loads and copies
 * included.
 */
#include "sim/host/modules.h"

#include "sim/common/event_sink.h"

#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

using SiblingCommandFn = int (*)(const char* text);
using SiblingFrameFn = void (*)(IDirect3DDevice9* device);

// One successful LoadLibrary call and what was found in the module. The entry stands for one
// reference, given back by one FreeLibrary when the entry is removed.
struct LoadedAsi {
    HMODULE module;
    std::string name;       // relative to the game folder
    SiblingFrameFn frame;   // SimSiblingFrame, when exported
};

// In load order, which RunAsiFrameExports follows and UnloadAsiModules reverses.
std::vector<LoadedAsi> asiModules;

// Names relative to the game folder, in file-name order within each folder.
void ListAsiFilesIn(const std::string& subfolder, std::vector<std::string>& names)
{
    std::vector<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((HostFolder() + subfolder + "*.asi").c_str(), &entry);
    // No matching file, or no such folder: `names` is left as it was.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            found.push_back(subfolder + entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    // Makes the load order independent of the order in which the file system lists files. The
    // comparison is by byte, so Zeta.asi comes before alpha.asi.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
}

// As ASI loaders do: the game folder first, then its scripts folder.
std::vector<std::string> ListAsiFiles()
{
    std::vector<std::string> names;
    ListAsiFilesIn("", names);
    ListAsiFilesIn("scripts\\", names);
    return names;
}

// The loaded ASI module of that name; a bare file name also finds one in scripts\.
std::vector<LoadedAsi>::iterator FindAsiModule(const std::string& name)
{
    auto found = asiModules.end();
    for (auto it = asiModules.begin(); it != asiModules.end(); ++it) {
        const bool inScripts = _stricmp(it->name.c_str(), ("scripts\\" + name).c_str()) == 0;
        if (_stricmp(it->name.c_str(), name.c_str()) == 0 || (inScripts && found == asiModules.end()))
            found = it;
    }
    return found;
}

// The module's DllMain has already run when `asi_load` is recorded, so whatever it logs while
// attaching comes before that event. A failed load is recorded with base 0 and adds no entry.
bool LoadAsiModule(const std::string& name)
{
    HMODULE module = LoadLibraryA((HostFolder() + name).c_str());
    RecordSimEvent("asi_load", EventFields().Str("file", name).Bool("ok", module != nullptr)
                                   .Hex("base", reinterpret_cast<uintptr_t>(module)));
    if (module != nullptr)
        asiModules.push_back({module, name, reinterpret_cast<SiblingFrameFn>(
                                                GetProcAddress(module, "SimSiblingFrame"))});
    return module != nullptr;
}

}  // namespace

std::string HostFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The +1 keeps the separator: C:\game\gta_sa.exe gives C:\game\, so callers append names
    // directly.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

void LoadAsiModules()
{
    // The list of files is complete before the first one loads, so a file that a plug-in creates
    // while loading is not picked up in this pass. One failed load does not stop the others.
    for (const std::string& name : ListAsiFiles())
        LoadAsiModule(name);
}

void UnloadAsiModules()
{
    while (!asiModules.empty()) {
        // The entry is popped only after the event, which still needs its name.
        FreeLibrary(asiModules.back().module);
        RecordSimEvent("asi_unload", EventFields().Str("file", asiModules.back().name));
        asiModules.pop_back();
    }
}

bool UnloadAsiModule(const std::string& name)
{
    const auto found = FindAsiModule(name);
    if (found == asiModules.end())
        return false;
    // A copy, because erase invalidates the iterator. The entry leaves the list before
    // FreeLibrary, so the list never holds a frame pointer into a module already freed.
    const LoadedAsi gone = *found;
    asiModules.erase(found);
    FreeLibrary(gone.module);
    RecordSimEvent("asi_unload", EventFields().Str("file", gone.name));
    return true;
}

bool LoadSiblingModule(const std::string& name)
{
    SiblingCopy copy;
    copy.name = name;
    return CopySiblingModule(copy) && LoadAsiModule(name);
}

bool CopySiblingModule(const SiblingCopy& copy)
{
    const std::string source = HostFolder() + copy.image;
    const std::string target = HostFolder() + copy.name;
    // Folders on the way, such as scripts\.
    for (size_t at = copy.name.find('\\'); at != std::string::npos; at = copy.name.find('\\', at + 1))
        CreateDirectoryA((HostFolder() + copy.name.substr(0, at)).c_str(), nullptr);
    const bool ok = CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
    RecordSimEvent("sibling_copy", EventFields().Str("name", copy.name).Str("source", source)
                                       .Bool("ok", ok).Int("error", ok ? 0 : GetLastError()));
    return ok;
}

bool RunSiblingCommand(const std::string& name, const std::string& text)
{
    const auto found = FindAsiModule(name);
    auto command = reinterpret_cast<SiblingCommandFn>(
        found != asiModules.end() ? GetProcAddress(found->module, "SimSiblingCommand") : nullptr);
    // A module that is not loaded, a missing export and a command answering 0 all give the same
    // false.
    return command != nullptr && command(text.c_str()) != 0;
}

void RunAsiFrameExports(IDirect3DDevice9* device)
{
    // A frame function must not cause a plug-in to be loaded or unloaded through this list, since
    // changing the vector would invalidate the running loop.
    for (const LoadedAsi& loaded : asiModules)
        if (loaded.frame != nullptr)
            loaded.frame(device);
}

const SimClientApi* LoadClient(const std::string& path, const SimClientConfig& config)
{
    HMODULE client = LoadLibraryA(path.c_str());
    auto start = reinterpret_cast<SimClientStartFn>(
        client != nullptr ? GetProcAddress(client, "SimClientStart") : nullptr);
    // `ok` tells whether the export was found, so false with a non-zero base means that the DLL
    // loaded but lacks SimClientStart. The event is written before the client starts and does not
    // tell whether the start succeeded.
    RecordSimEvent("client_load", EventFields().Str("path", path).Bool("ok", start != nullptr)
                                      .Hex("base", reinterpret_cast<uintptr_t>(client)));
    return start != nullptr ? start(&config) : nullptr;
}

bool ChainForeignModule(uint32_t pairMask)
{
    HMODULE foreign = LoadLibraryA((HostFolder() + "sim_foreign_hooks.dll").c_str());
    using ChainFn = int (*)(uint32_t);
    auto chain = reinterpret_cast<ChainFn>(
        foreign != nullptr ? GetProcAddress(foreign, "SimForeignChain") : nullptr);
    const int sites = chain != nullptr ? chain(pairMask) : 0;
    RecordSimEvent("foreign_chain", EventFields().Bool("loaded", foreign != nullptr)
                                        .Hex("mask", pairMask).Int("sites", sites));
    // True once the export was found and called, even if it reported 0 sites; that number is only
    // in the event.
    return chain != nullptr;
}

std::string ModuleNameOf(uintptr_t address)
{
    HMODULE module = nullptr;
    // Without the unchanged-refcount flag each lookup would add a reference to the module, and a
    // later FreeLibrary would no longer unload it.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(address), &module))
        return "";
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, MAX_PATH);
    std::string name(path, length);
    return name.substr(name.find_last_of("\\/") + 1);
}

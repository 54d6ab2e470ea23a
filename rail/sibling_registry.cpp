/*
 * Finds family members among the modules loaded in the process and calls their exports to open or
 * close settings windows. An id selects a table entry, the entry's module names are matched
 * against a list of loaded modules, and the export is then looked up by name. Opens share one
 * throttle tick; closing goes through the table first and then through the discovered members. One
 * list of loaded modules can serve several lookups.
 */
#include "rail/sibling_registry.h"

#include "core/fault_guard.h"
#include "core/lifecycle.h"
#include "rail/family_discovery.h"
#include "rail/sibling_tables.h"

namespace {

constexpr uint32_t siblingOpenInterval = 350;  // ms between two opens from table rows

uint32_t lastSiblingOpenTick;  // GetTickCount of the last open made from a table row

using IsLowFpsFn = bool(__cdecl*)();

// The fallback is tried only when the first name is null or not exported. Either name may be null;
// the result is null when neither is found.
FARPROC FindExport(HMODULE module, const char* name, const char* fallback)
{
    FARPROC found = name != nullptr ? GetProcAddress(module, name) : nullptr;
    if (found == nullptr && fallback != nullptr)
        found = GetProcAddress(module, fallback);
    return found;
}

// A Hubrana that is absent or lacks the export counts as a normal frame rate, so the row does not
// appear.
bool IsFrameRateLow(const LoadedModules& loaded)
{
    HMODULE hubrana = FindSiblingModuleIn(loaded, hubranaSiblingId);
    if (hubrana == nullptr)
        return false;
    auto isLowFps = reinterpret_cast<IsLowFpsFn>(GetProcAddress(hubrana, isLowFpsExport));
    return isLowFps != nullptr && isLowFps();  // a one-byte answer: only AL counts
}

void CloseKnownSiblings()
{
    LoadedModules loaded;
    ListLoadedModules(loaded);
    for (int32_t id = 0; id < knownSiblingCount; ++id) {
        // Used without a null check: the table must have an entry for each id below
        // knownSiblingCount.
        const SiblingExports* exports = FindSiblingExports(id);
        if (exports->closeExport == nullptr)
            continue;  // 11 and 13: their module is closed through 12
        HMODULE module = FindSiblingModuleIn(loaded, id);
        if (module == nullptr)
            continue;
        auto close = reinterpret_cast<ModCloseSettingsFn>(
            FindExport(module, exports->closeExport, exports->fallbackCloseExport));
        if (close != nullptr)
            close();
    }
}

void CloseDiscoveredMods()
{
    DiscoveredMod found[maxDiscoveredMods];
    const int count = DiscoverFamilyMods(found);
    const HMODULE own = GetOwnModule();
    for (int i = 0; i < count; ++i) {
        // Skips our own record, so this pass does not run our own closeSettings.
        if (found[i].module == own)
            continue;
        const ModInfo* info = found[i].info;
        // The record's field is read inside the guard as well, not just called there.
        Guarded([info] {
            if (info->closeSettings != nullptr)
                info->closeSettings();
        });
    }
}

}  // namespace

HMODULE FindSiblingModule(int32_t siblingId)
{
    // Tested first, so an unknown id does not cost a listing of the loaded modules.
    if (FindSiblingExports(siblingId) == nullptr)
        return nullptr;
    LoadedModules loaded;
    ListLoadedModules(loaded);
    return FindSiblingModuleIn(loaded, siblingId);
}

HMODULE FindSiblingModuleIn(const LoadedModules& loaded, int32_t siblingId)
{
    const SiblingExports* exports = FindSiblingExports(siblingId);
    if (exports == nullptr)
        return nullptr;
    for (int i = 0; i < exports->moduleNameCount; ++i)
        if (HMODULE module = FindLoadedModule(loaded, exports->moduleNames[i]))
            return module;
    return nullptr;
}

bool IsSiblingPresent(int32_t siblingId)
{
    if (siblingId == DiscoveredModId)
        return true;
    LoadedModules loaded;
    ListLoadedModules(loaded);
    return IsSiblingPresentIn(loaded, siblingId);
}

bool IsSiblingPresentIn(const LoadedModules& loaded, int32_t siblingId)
{
    if (siblingId == DiscoveredModId)
        return true;
    // Must come before the general lookup: for this id a loaded module is not enough, the reported
    // frame rate decides.
    if (siblingId == lowFpsSiblingId)
        return IsFrameRateLow(loaded);
    return FindSiblingModuleIn(loaded, siblingId) != nullptr;
}

bool OpenSiblingSettings(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y)
{
    return OpenSiblingSettingsAt(siblingId, closeOwn, x, y, GetTickCount());
}

bool OpenSiblingSettingsAt(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y, uint32_t now)
{
    // Unsigned subtraction stays right when GetTickCount wraps: a last open at 4294967196 and now
    // at 100 are 200 ms apart, so the click is refused.
    if (now - lastSiblingOpenTick < siblingOpenInterval)
        return false;
    HMODULE module = FindSiblingModule(siblingId);
    if (module == nullptr)
        return false;
    // Needs no null check, because a module was found and so the id has an entry. Whatever can
    // refuse the click is settled before closeOwn runs, which leaves our window open after a
    // refusal.
    const SiblingExports* exports = FindSiblingExports(siblingId);
    auto open = reinterpret_cast<ModOpenSettingsFn>(
        FindExport(module, exports->openExport, exports->fallbackOpenExport));
    if (open == nullptr)
        return false;  // no open was made: the 350 ms stay as they were
    lastSiblingOpenTick = now;
    if (closeOwn != nullptr)
        closeOwn();
    open(x, y);
    return true;
}

void CloseOtherSiblingSettings()
{
    CloseKnownSiblings();
    CloseDiscoveredMods();
}

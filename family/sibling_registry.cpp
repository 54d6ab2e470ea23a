#include "family/sibling_registry.h"

#include "core/lifecycle.h"
#include "family/family_discovery.h"
#include "family/member_calls.h"
#include "family/sibling_tables.h"

namespace {

constexpr uint32_t siblingOpenInterval = 350;  // ms between two opens from table rows

uint32_t lastSiblingOpenTick;  // GetTickCount of the last open made from a table row
LoadedModules registryModules;  // the snapshot of an open or a sweep, its room kept

FARPROC FindExport(HMODULE module, const char* name, const char* fallback)
{
    FARPROC found = FindMemberExport(module, name);
    if (found == nullptr && fallback != nullptr)
        found = FindMemberExport(module, fallback);
    return found;
}

// A faulting answer counts as "not low": no row.
bool IsFrameRateLow(const LoadedModules& loaded)
{
    HMODULE hubrana = FindSiblingModuleIn(loaded, hubranaSiblingId);
    if (hubrana == nullptr)
        return false;
    bool low = false;
    AskMember(reinterpret_cast<MemberQueryFn>(FindMemberExport(hubrana, isLowFpsExport)), low);
    return low;
}

// The close exports of the loaded known siblings, looked up before any is called.
int CollectKnownCloses(const LoadedModules& loaded, ModCloseSettingsFn (&out)[knownSiblingCount])
{
    int count = 0;
    for (int32_t id = 0; id < knownSiblingCount; ++id) {
        const SiblingExports* exports = FindSiblingExports(id);
        if (exports->closeExport == nullptr)
            continue;  // 11 and 13: their module is closed through 12
        HMODULE module = FindSiblingModuleIn(loaded, id);
        if (module == nullptr)
            continue;
        auto close = reinterpret_cast<ModCloseSettingsFn>(
            FindExport(module, exports->closeExport, exports->fallbackCloseExport));
        if (close != nullptr)
            out[count++] = close;
    }
    return count;
}

}  // namespace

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

bool IsSiblingPresentIn(const LoadedModules& loaded, int32_t siblingId)
{
    if (siblingId == DiscoveredModId)
        return true;
    if (siblingId == lowFpsSiblingId)
        return IsFrameRateLow(loaded);
    return FindSiblingModuleIn(loaded, siblingId) != nullptr;
}

bool OpenSiblingSettings(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y, uint32_t now)
{
    if (now - lastSiblingOpenTick < siblingOpenInterval)
        return false;
    const SiblingExports* exports = FindSiblingExports(siblingId);
    if (exports == nullptr)
        return false;
    ListLoadedModules(registryModules);
    HMODULE module = FindSiblingModuleIn(registryModules, siblingId);
    if (module == nullptr)
        return false;
    auto open = reinterpret_cast<ModOpenSettingsFn>(
        FindExport(module, exports->openExport, exports->fallbackOpenExport));
    if (open == nullptr)
        return false;  // no open was made: the 350 ms stay as they were
    if (closeOwn != nullptr)
        closeOwn();
    if (!CallMemberOpen(open, x, y))
        return false;  // it faulted: as if it were not there
    lastSiblingOpenTick = now;
    return true;
}

void CloseOtherSiblingSettings()
{
    ListLoadedModules(registryModules);
    ModCloseSettingsFn knownCloses[knownSiblingCount];
    const int knownCount = CollectKnownCloses(registryModules, knownCloses);
    DiscoveredMod discovered[maxDiscoveredMods];
    const int discoveredCount = DiscoverFamilyMods(registryModules, discovered, GetTickCount());
    const HMODULE own = GetOwnModule();
    for (int i = 0; i < knownCount; ++i)
        CallMemberClose(knownCloses[i]);
    for (int i = 0; i < discoveredCount; ++i)
        if (discovered[i].module != own)
            CallMemberClose(discovered[i].closeSettings);
}

#include "family/sibling_registry.h"

#include "core/paths.h"
#include "family/family_discovery.h"
#include "family/member_calls.h"
#include "family/sibling_tables.h"

namespace {

constexpr uint32_t siblingOpenInterval = 350;  // ms between two opens from table rows

uint32_t lastSiblingOpenTick;  // GetTickCount of the last open made from a table row
LoadedModules registryModules;  // the snapshot of an open or a sweep, its room kept

// A faulting answer counts as "not low": no row.
bool IsFrameRateLow(const LoadedModules& loaded)
{
    FamilyMember lowFps;
    return ResolveKnownMember(loaded, lowFpsSiblingId, lowFps) && IsMemberFrameRateLow(lowFps);
}

// The loaded known siblings that have a close export (11 and 13 are closed through 12), resolved
// before any is called.
int CollectKnownMembers(const LoadedModules& loaded, FamilyMember (&out)[knownSiblingCount])
{
    int count = 0;
    for (int32_t id = 0; id < knownSiblingCount; ++id)
        if (ResolveKnownMember(loaded, id, out[count]) && out[count].closeSettings != nullptr)
            ++count;
    return count;
}

}  // namespace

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
    ListLoadedModules(registryModules);
    FamilyMember member;
    if (!ResolveKnownMember(registryModules, siblingId, member) || member.openSettings == nullptr)
        return false;  // no open was made: the 350 ms stay as they were
    if (closeOwn != nullptr)
        closeOwn();
    if (!OpenMemberSettings(member, x, y))
        return false;  // it faulted: as if it were not there
    lastSiblingOpenTick = now;
    return true;
}

void CloseOtherSiblingSettings()
{
    ListLoadedModules(registryModules);
    FamilyMember known[knownSiblingCount];
    const int knownCount = CollectKnownMembers(registryModules, known);
    FamilyMember discovered[maxDiscoveredMods];
    const int discoveredCount = DiscoverFamilyMods(registryModules, discovered, GetTickCount());
    const HMODULE own = GetOwnModule();
    for (int i = 0; i < knownCount; ++i)
        CloseMemberSettings(known[i]);
    for (int i = 0; i < discoveredCount; ++i)
        if (discovered[i].module != own)
            CloseMemberSettings(discovered[i]);
}

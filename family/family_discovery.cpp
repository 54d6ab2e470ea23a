#include "family/family_discovery.h"

#include "family/member_calls.h"
#include "family/sibling_tables.h"
#include "render/draw_batch.h"

#include <windows.h>

namespace {

constexpr uint32_t discoveryInterval = 2500;       // ms a walk's result is reused
constexpr uint32_t discoveredOpenInterval = 350;  // ms between two opens from discovered rows

// Kept between walks: the module and its record's address only; texts and fields are read
// afresh from the record in every call.
struct KeptMember {
    HMODULE module;
    const ModInfo* info;
};

KeptMember keptMembers[maxDiscoveredMods];
int keptCount;
uint32_t lastDiscoveryTick;       // GetTickCount of the last walk, 0 before the first
uint32_t lastDiscoveredOpenTick;  // GetTickCount of the last open made from a discovered row

// The known siblings' modules among the loaded ones, found once per walk.
struct KnownSiblingModules {
    HMODULE modules[knownSiblingCount];

    explicit KnownSiblingModules(const LoadedModules& loaded)
    {
        for (int32_t id = 0; id < knownSiblingCount; ++id)
            modules[id] = FindSiblingModuleIn(loaded, id);
    }
    bool Contain(HMODULE module) const
    {
        for (HMODULE known : modules)
            if (known == module)
                return true;
        return false;
    }
};

// Every member is asked once a walk, listable or not; the first 16 listable ones are kept.
void ConsiderModule(HMODULE module, const KnownSiblingModules& known)
{
    if (known.Contain(module))
        return;  // known siblings are listed from the tables only
    FARPROC exported = FindMemberExport(module, getModInfoExport);
    FamilyMember member = {};
    if (exported != nullptr && ReadMemberRecord(module, exported, member) && keptCount < maxDiscoveredMods)
        keptMembers[keptCount++] = KeptMember{module, member.info};
}

// No complete list: nothing is kept until the next walk.
void WalkModules(const LoadedModules& loaded)
{
    keptCount = 0;
    if (!loaded.complete)
        return;
    const KnownSiblingModules known(loaded);
    for (const LoadedModule& module : loaded.modules)
        ConsiderModule(module.handle, known);
}

}  // namespace

int DiscoverFamilyMods(const LoadedModules& loaded, FamilyMember (&out)[maxDiscoveredMods], uint32_t now)
{
    if (lastDiscoveryTick == 0 || now - lastDiscoveryTick > discoveryInterval) {
        lastDiscoveryTick = now;
        WalkModules(loaded);
    }
    int count = 0;
    for (int i = 0; i < keptCount; ++i) {
        const KeptMember member = keptMembers[i];
        if (!IsModuleListed(loaded, member.module) || !CopyMemberRecord(member.info, out[count]))
            continue;  // gone, or its record no longer reads: dropped until a walk finds it again
        out[count].module = member.module;
        keptMembers[count++] = member;
    }
    keptCount = count;
    return count;
}

bool OpenDiscoveredMod(const FamilyMember* entry, void (*closeOwn)(), float x, float y, uint32_t now)
{
    if (entry == nullptr || entry->openSettings == nullptr)
        return false;
    if (now - lastDiscoveredOpenTick < discoveredOpenInterval)
        return false;
    if (closeOwn != nullptr)
        closeOwn();
    if (!OpenMemberSettings(*entry, x, y))
        return false;
    lastDiscoveredOpenTick = now;
    return true;
}

bool DrawDiscoveredModIcon(const FamilyMember& entry, IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    if (entry.drawIcon == nullptr)
        return false;
    IDirect3DDevice9* batch = SuspendDrawBatch();  // the member draws over what is already on screen
    const bool drawn = DrawMemberIcon(entry, device, cx, cy, color);
    ResumeDrawBatch(batch);
    return drawn;
}

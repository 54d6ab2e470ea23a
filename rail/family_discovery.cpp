#include "rail/family_discovery.h"

#include "core/fault_guard.h"
#include "rail/sibling_registry.h"
#include "render/draw_batch.h"

#include <windows.h>

namespace {

constexpr uint32_t discoveryInterval = 2500;       // ms a walk's result is reused
constexpr uint32_t discoveredOpenInterval = 350;  // ms between two opens from discovered rows

DiscoveredMod discoveryCache[maxDiscoveredMods];
int discoveryCount;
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

// The member's record when it is one the rail can list: version 1, a label, an open function.
// Asked for and checked under one guard, so a record that points into nothing is refused too.
const ModInfo* ReadModInfo(FARPROC exported)
{
    auto getModInfo = reinterpret_cast<ModGetInfoFn>(exported);
    const ModInfo* accepted = nullptr;
    Guarded([&] {
        const ModInfo* info = getModInfo();
        if (info != nullptr && info->version == modInfoVersion && info->label != nullptr && info->label[0] != '\0'
            && info->openSettings != nullptr)
            accepted = info;
    });
    return accepted;
}

void ConsiderModule(HMODULE module, const KnownSiblingModules& known)
{
    if (known.Contain(module))
        return;  // known siblings are listed from the tables only
    FARPROC exported = GetProcAddress(module, getModInfoExport);
    if (exported == nullptr)
        return;
    const ModInfo* info = ReadModInfo(exported);
    if (info != nullptr && discoveryCount < maxDiscoveredMods)
        discoveryCache[discoveryCount++] = DiscoveredMod{module, info};
}

void WalkModules()
{
    discoveryCount = 0;
    LoadedModules loaded;
    ListLoadedModules(loaded);  // no snapshot: nothing listed until the next walk
    const KnownSiblingModules known(loaded);
    for (int i = 0; i < loaded.count; ++i)
        ConsiderModule(loaded.modules[i].handle, known);
}

}  // namespace

int DiscoverFamilyMods(DiscoveredMod (&out)[maxDiscoveredMods])
{
    return DiscoverFamilyModsAt(out, GetTickCount());
}

int DiscoverFamilyModsAt(DiscoveredMod (&out)[maxDiscoveredMods], uint32_t now)
{
    if (lastDiscoveryTick == 0 || now - lastDiscoveryTick > discoveryInterval) {
        lastDiscoveryTick = now;
        WalkModules();
    }
    for (int i = 0; i < discoveryCount; ++i)
        out[i] = discoveryCache[i];
    return discoveryCount;
}

bool OpenDiscoveredMod(const DiscoveredMod* entry, void (*closeOwn)(), float x, float y)
{
    return OpenDiscoveredModAt(entry, closeOwn, x, y, GetTickCount());
}

bool OpenDiscoveredModAt(const DiscoveredMod* entry, void (*closeOwn)(), float x, float y, uint32_t now)
{
    if (entry == nullptr || entry->info == nullptr)
        return false;
    ModOpenSettingsFn open = nullptr;
    if (!Guarded([&] { open = entry->info->openSettings; }) || open == nullptr)
        return false;
    if (now - lastDiscoveredOpenTick < discoveredOpenInterval)
        return false;
    lastDiscoveredOpenTick = now;
    if (closeOwn != nullptr)
        closeOwn();
    return Guarded([open, x, y] { open(x, y); });
}

bool DrawDiscoveredModIcon(const DiscoveredMod& entry, IDirect3DDevice9* device, float cx, float cy, uint32_t color)
{
    const ModInfo* info = entry.info;
    bool drawn = false;
    IDirect3DDevice9* batch = SuspendDrawBatch();  // the member draws over what is already on screen
    Guarded([&] {
        if (info != nullptr && info->drawIcon != nullptr) {
            info->drawIcon(device, cx, cy, color);
            drawn = true;
        }
    });
    ResumeDrawBatch(batch);
    return drawn;
}

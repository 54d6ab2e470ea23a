// Family members that are not in the built-in tables, found by walking the process's modules for
// the export "Zavrin_GetModInfo", and the calls into their records. Everything a discovered
// member does, and every read of its record, runs inside the fault guard: a fault in it never
// reaches the game.
#pragma once

#include "family/family_member.h"
#include "family/loaded_modules.h"

#include <cstdint>

constexpr int maxDiscoveredMods = 16;
constexpr const char* getModInfoExport = "Zavrin_GetModInfo";

// The discovered members among the modules in `loaded`, in module-walk order, at most 16, into
// out; the count. The walk over `loaded` runs at most once per 2500 ms and its result is kept in
// between; every call drops the kept members that are no longer in `loaded` (a module that left
// is never read or called again) and reads each remaining record afresh under the guard (one that
// faults is dropped too). Our own module is among them.
int DiscoverFamilyMods(const LoadedModules& loaded, FamilyMember (&out)[maxDiscoveredMods], uint32_t now);

// A click on a discovered row: at most once per 350 ms (its own pace, apart from the table rows),
// closes our window through closeOwn, then calls the record's openSettings. True when that call
// returned without a fault; a faulting open starts no wait.
bool OpenDiscoveredMod(const FamilyMember* entry, void (*closeOwn)(), float x, float y, uint32_t now);

// The record's own icon when it has one, through the guard; false when it has none or it faulted
// (the caller then draws the family's default icon).
bool DrawDiscoveredModIcon(const FamilyMember& entry, IDirect3DDevice9* device, float cx, float cy, uint32_t color);

// The known members of the family, found by module name: whether one is loaded, opening its
// settings window from a rail row, and closing every other member's window when ours opens.
#pragma once

#include "rail/loaded_modules.h"
#include "rail/mod_info.h"

#include <windows.h>

#include <cstdint>

// Closes this plug-in's own settings window before a sibling's opens; may be null.
using CloseOwnSettingsFn = void (*)();

// The loaded module of a known sibling (0..13), by its names in order; null when none is loaded
// or the id is unknown. No reference is taken.
HMODULE FindSiblingModule(int32_t siblingId);
// The same in a list of loaded modules that the caller took once for several lookups.
HMODULE FindSiblingModuleIn(const LoadedModules& loaded, int32_t siblingId);

// Whether the rail has a row for this id: the module is loaded; for the low-FPS row, Hubrana is
// loaded and reports a low frame rate; always for DiscoveredModId.
bool IsSiblingPresent(int32_t siblingId);
// The same against a list of loaded modules taken once for several rows.
bool IsSiblingPresentIn(const LoadedModules& loaded, int32_t siblingId);

// A click on a table row: at most once per 350 ms (counted from the last open that was made),
// closes our window through closeOwn, then calls the sibling's open export with our window's
// corner. False when throttled, not loaded or without the export; nothing is done then.
bool OpenSiblingSettings(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y);
bool OpenSiblingSettingsAt(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y, uint32_t now);

// Every other loaded member closes its settings window: the known ones through their close
// exports (Hubrana once), the discovered ones through their records' closeSettings, guarded.
void CloseOtherSiblingSettings();

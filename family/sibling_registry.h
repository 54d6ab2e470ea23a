// The known members of the family, found by module name: whether one is loaded, opening its
// settings window from a rail row, and closing every other member's window when ours opens.
// Every call into a member goes through family/member_calls.h: one that faults is treated as
// absent for that call.
#pragma once

#include "family/loaded_modules.h"
#include "family/mod_info.h"

#include <windows.h>

#include <cstdint>

// Closes this plug-in's own settings window before a sibling's opens; may be null.
using CloseOwnSettingsFn = void (*)();

// Whether the rail has a row for this id in a list of loaded modules: the module is loaded; for
// the low-FPS row, Hubrana is loaded and its Zavrin_IsLowFps answers true without a fault;
// always for DiscoveredModId.
bool IsSiblingPresentIn(const LoadedModules& loaded, int32_t siblingId);

// A click on a table row: at most once per 350 ms (counted from the last open that was made),
// closes our window through closeOwn, then calls the sibling's open export with our window's
// corner. False when throttled, not loaded, without the export or when the open faulted; only an
// open that returned starts the 350 ms.
bool OpenSiblingSettings(int32_t siblingId, CloseOwnSettingsFn closeOwn, float x, float y, uint32_t now);

// Every other loaded member closes its settings window: the known ones through their close
// exports (Hubrana once), the discovered ones through their records' closeSettings. A member
// that faults is passed over and the sweep goes on.
void CloseOtherSiblingSettings();

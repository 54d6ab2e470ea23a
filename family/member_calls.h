// Every call into another family member, known or discovered, goes through here, inside the fault
// guard: a member whose code faults, throws a C++ exception of its own compiler or stops at a
// breakpoint costs that one call, and is treated as absent for it. Reading a member's record and
// looking up its exports happen here too: a member can leave the process at any moment.
#pragma once

#include "family/mod_info.h"

#include <windows.h>

#include <cstdint>

// The answer of an export such as Zavrin_IsLowFps or a record's isSettingsOpen: a one-byte
// boolean in AL.
using MemberQueryFn = bool(__cdecl*)();

// False when the function is null or its call faulted.
bool CallMemberOpen(ModOpenSettingsFn open, float x, float y);
bool CallMemberClose(ModCloseSettingsFn close);
bool CallMemberDrawIcon(ModDrawIconFn draw, IDirect3DDevice9* device, float cx, float cy, uint32_t color);
// True with the member's answer; false (and answer false) when there is no function or it faulted.
bool AskMember(MemberQueryFn query, bool& answer);

// GetProcAddress under the guard: null for a missing export or a module that has gone.
FARPROC FindMemberExport(HMODULE module, const char* name);

// Asks the member's Zavrin_GetModInfo for its record and copies it into out when the rail can
// list it (version 1, a label, an open function). False when it cannot, or anything faulted.
bool ReadMemberRecord(HMODULE module, FARPROC getModInfo, DiscoveredMod& out);
// The same check and copy for a record already known: what the member says in this frame.
bool CopyMemberRecord(const ModInfo* info, DiscoveredMod& out);

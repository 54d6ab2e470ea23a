// Every call into another family member, known or discovered, goes through here, inside the fault
// guard: a member whose code faults, throws a C++ exception of its own compiler or stops at a
// breakpoint costs that one call, and is treated as absent for it. Reading a member's record and
// looking up its exports happen here too: a member can leave the process at any moment.
#pragma once

#include "family/family_member.h"
#include "family/loaded_modules.h"

#include <windows.h>

#include <cstdint>

// False when the member has no such function or its call faulted.
bool OpenMemberSettings(const FamilyMember& member, float x, float y);
bool CloseMemberSettings(const FamilyMember& member);
bool DrawMemberIcon(const FamilyMember& member, IDirect3DDevice9* device, float cx, float cy, uint32_t color);
// True only when the member answers true without a fault.
bool IsMemberFrameRateLow(const FamilyMember& member);

// GetProcAddress under the guard: null for a missing export or a module that has gone.
FARPROC FindMemberExport(HMODULE module, const char* name);

// A known sibling (0..13) among the loaded modules, by its module names in order, with its open
// and close exports (and Hubrana's Zavrin_IsLowFps). False when none of its names is loaded.
bool ResolveKnownMember(const LoadedModules& loaded, int32_t siblingId, FamilyMember& out);

// Asks the module's Zavrin_GetModInfo for its record and copies it into out when the rail can list
// it (version 1, a label, an open function). False when it cannot, or anything faulted.
bool ReadMemberRecord(HMODULE module, FARPROC getModInfo, FamilyMember& out);
// The same check and copy for a record already known: what the member says in this frame.
bool CopyMemberRecord(const ModInfo* info, FamilyMember& out);

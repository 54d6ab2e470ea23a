// One member of the family as the plug-in sees it in one frame, known or discovered alike: where
// it lives, what the rail shows of it and the functions through which it is reached. Filled under
// the fault guard (a member can leave the process at any moment); its functions are called only
// through family/member_calls.h.
#pragma once

#include "family/mod_info.h"

#include <windows.h>

// Room for a member's texts: the rail's "More settings" summary shows at most 95 characters.
constexpr int memberLabelSize = 96;  // longer labels are cut after 95 characters
constexpr int memberShortLabelSize = 96;

// The answer of an export such as Zavrin_IsLowFps or a record's isSettingsOpen: a one-byte
// boolean in AL.
using MemberQueryFn = bool(__cdecl*)();

struct FamilyMember {
    HMODULE module;
    int32_t siblingId;                      // a known sibling's id (0..13), or DiscoveredModId
    const ModInfo* info;                    // a discovered member's own record, read only inside the
                                            // guard; null for a known sibling
    char label[memberLabelSize];            // a discovered member's label; "" for a known sibling
    char shortLabel[memberShortLabelSize];  // its short label, or its label when it gives none
    bool inMoreSection;                     // its record asks for "More settings"
    ModOpenSettingsFn openSettings;         // a known sibling's open export, a record's openSettings
    ModCloseSettingsFn closeSettings;       // may be null
    ModIsSettingsOpenFn isSettingsOpen;     // may be null (known siblings export none)
    ModDrawIconFn drawIcon;                 // may be null (known siblings: the family's icons)
    MemberQueryFn isLowFps;                 // Hubrana's Zavrin_IsLowFps; null for everyone else
};

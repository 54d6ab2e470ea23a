// How the plug-in introduces itself to the other family members: its only export,
// "Zavrin_GetModInfo", answers the address of one static record, which points at the settings
// mode's operations and our rail icon.
#pragma once

#include "family/mod_info.h"

extern const ModInfo ownModInfo;

extern "C" const ModInfo* __cdecl Zavrin_GetModInfo();

// The fourteen known members of the family: the rail's two sections, and for each id the
// module names it is found under and the exports that open and close its settings window.
#pragma once

#include "family/loaded_modules.h"
#include "family/mod_info.h"

constexpr int mainSiblingCount = 7;
constexpr int moreSiblingCount = 7;
extern const SiblingMod MainSiblingTable[mainSiblingCount];
extern const SiblingMod MoreSiblingTable[moreSiblingCount];

// True for the ids listed under "More settings".
bool IsMoreSectionSibling(int32_t siblingId);

struct SiblingExports {
    const char* const* moduleNames;  // tried in order, first loaded one wins
    int moduleNameCount;
    const char* openExport;
    const char* closeExport;          // null: closed through another id of the same module
    const char* fallbackOpenExport;   // looked up when openExport is missing (Beaconry)
    const char* fallbackCloseExport;
};

// Null for ids outside 0..13.
const SiblingExports* FindSiblingExports(int32_t siblingId);

// The loaded module of a known sibling (0..13) in a list of loaded modules, by its names in order;
// null when none is loaded or the id is unknown. No reference is taken.
HMODULE FindSiblingModuleIn(const LoadedModules& loaded, int32_t siblingId);

// The id whose module answers whether the game's frame rate is low (Hubrana), the row that
// shows only while it does, and the export that tells.
constexpr int32_t hubranaSiblingId = 12;
constexpr int32_t lowFpsSiblingId = 13;
constexpr const char* isLowFpsExport = "Zavrin_IsLowFps";

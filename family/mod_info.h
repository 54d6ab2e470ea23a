// What the members of the plug-in family tell each other about themselves: the record every
// member returns from its export "Zavrin_GetModInfo", and the rows of the mods rail. Members are
// built separately and read each other's records in the same 32-bit process, so the record's
// layout is fixed to the byte.
#pragma once

#include <d3d9.h>

#include <cstddef>
#include <cstdint>

// Every function of the record uses cdecl: the caller removes the arguments. Coordinates travel
// as 32-bit floats; a one-byte boolean comes back in AL.
using ModOpenSettingsFn = void(__cdecl*)(float x, float y);
using ModCloseSettingsFn = void(__cdecl*)();
using ModIsSettingsOpenFn = bool(__cdecl*)();
using ModDrawIconFn = void(__cdecl*)(IDirect3DDevice9* device, float cx, float cy, uint32_t color);
using ModGetInfoFn = const struct ModInfo*(__cdecl*)();

struct ModInfo {
    uint32_t version;                     // readers accept only 1
    const char* modId;                    // short machine name
    const char* label;                    // display name; required, not empty
    const char* shortLabel;               // null or empty: readers use label
    uint8_t inMoreSection;                // nonzero: listed under "More settings"
    uint8_t reserved[3];                  // zero
    ModOpenSettingsFn openSettings;       // required
    ModCloseSettingsFn closeSettings;     // may be null
    ModIsSettingsOpenFn isSettingsOpen;   // may be null
    ModDrawIconFn drawIcon;               // may be null
};
static_assert(sizeof(ModInfo) == 36, "other members read 36 bytes");
static_assert(offsetof(ModInfo, label) == 8 && offsetof(ModInfo, shortLabel) == 12, "record layout");
static_assert(offsetof(ModInfo, inMoreSection) == 16 && offsetof(ModInfo, openSettings) == 20, "record layout");
static_assert(offsetof(ModInfo, closeSettings) == 24 && offsetof(ModInfo, isSettingsOpen) == 28, "record layout");
static_assert(offsetof(ModInfo, drawIcon) == 32, "record layout");

constexpr uint32_t modInfoVersion = 1;

// Room for a member's texts: the rail's "More settings" summary shows at most 95 characters.
constexpr int memberLabelSize = 96;       // longer labels are cut after 95 characters
constexpr int memberShortLabelSize = 96;

// A family member found by its export rather than by the built-in tables, as one frame sees it:
// its record's fields and texts copied under the fault guard, so that nothing of the member is
// read outside it (the member may leave the process between two frames).
struct DiscoveredMod {
    HMODULE module;
    const ModInfo* info;                    // the member's own record: read only inside the guard
    char label[memberLabelSize];
    char shortLabel[memberShortLabelSize];  // its label when the record gives none
    bool inMoreSection;
    ModOpenSettingsFn openSettings;         // never null in a listed member
    ModCloseSettingsFn closeSettings;
    ModIsSettingsOpenFn isSettingsOpen;
    ModDrawIconFn drawIcon;
};

// Sibling ids 0..13 are the known members; 14 stands for a discovered member or the synthetic
// "More settings" row and never names a module.
constexpr int32_t DiscoveredModId = 14;
constexpr int32_t knownSiblingCount = 14;

// One row of a sibling table, and of the rail's working list (copied by value).
struct SiblingMod {
    int32_t siblingId;
    const char* label;               // row text
    const char* shortLabel;          // in the summary of the "More settings" row
    int32_t iconId;                  // -1 for the "More settings" row
    bool isMoreToggle;               // only the synthetic "More settings" row
    const DiscoveredMod* discovered; // rows built from discovery only
};

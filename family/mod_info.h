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
    const struct FamilyMember* discovered;  // rows built from discovery only
};

// The identity record every member of the mod family returns from its export
// "Zavrin_GetModInfo". Members are built separately and read each other's records inside one
// 32-bit process, so the layout is fixed byte for byte; the offsets below are the contract.
#pragma once

#include <cstddef>
#include <cstdint>

struct IDirect3DDevice9;

using FamilyOpenFn = void(__cdecl*)(float x, float y);
using FamilyCloseFn = void(__cdecl*)();
using FamilyIsOpenFn = uint8_t(__cdecl*)();  // the answer is AL only; the rest of EAX is junk
using FamilyDrawIconFn = void(__cdecl*)(IDirect3DDevice9* device, float cx, float cy, uint32_t color);

struct FamilyModInfo {
    uint32_t version;              // readers accept 1 only
    const char* modId;
    const char* label;             // required, non-empty
    const char* shortLabel;        // null or empty: readers use label
    uint8_t inMoreSection;         // nonzero: listed under "More settings"
    uint8_t reserved[3];           // zero
    FamilyOpenFn openSettings;     // required
    FamilyCloseFn closeSettings;   // may be null
    FamilyIsOpenFn isSettingsOpen;
    FamilyDrawIconFn drawIcon;     // may be null
};

using FamilyGetModInfoFn = const FamilyModInfo*(__cdecl*)();

static_assert(sizeof(FamilyModInfo) == 36, "the family record is 36 bytes");
static_assert(offsetof(FamilyModInfo, version) == 0, "version at 0");
static_assert(offsetof(FamilyModInfo, modId) == 4, "modId at 4");
static_assert(offsetof(FamilyModInfo, label) == 8, "label at 8");
static_assert(offsetof(FamilyModInfo, shortLabel) == 12, "shortLabel at 12");
static_assert(offsetof(FamilyModInfo, inMoreSection) == 16, "inMoreSection at 16");
static_assert(offsetof(FamilyModInfo, reserved) == 17, "reserved bytes at 17");
static_assert(offsetof(FamilyModInfo, openSettings) == 20, "openSettings at 20");
static_assert(offsetof(FamilyModInfo, closeSettings) == 24, "closeSettings at 24");
static_assert(offsetof(FamilyModInfo, isSettingsOpen) == 28, "isSettingsOpen at 28");
static_assert(offsetof(FamilyModInfo, drawIcon) == 32, "drawIcon at 32");

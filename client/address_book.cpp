/*
 * Looks up per-build constants in two fixed tables, with one row per build in order, so build n is
 * row n - 1. Both table lookups share one range check and give nullptr outside it, while the three
 * offset functions answer for any build value.
 */
#include "client/address_book.h"

namespace {

// Values are positional: each row must follow the field order of ClientAddressBook, as the column
// heads do.
const ClientAddressBook addressBooks[6] = {
    // input     addCmd   gameObj   cursorMode cursorApply scoreboard fallback closeFn  netIf
    {0x21A0E8, 0x65AD0, 0x21A10C, 0x9BD30, 0x9BC10, 0x21A0B4, 0x6AA10, 0x6A320, 969},  // 1
    {0x21A0F0, 0x65BA0, 0x21A114, 0x9BDD0, 0x9BCB0, 0x21A0BC, 0,       0,       969},  // 2
    {0x26E8CC, 0x69000, 0x26E8F4, 0x9FFE0, 0x9FEC0, 0x26E894, 0x6E960, 0x6E270, 986},  // 3
    {0x26EA0C, 0x69710, 0x26EA24, 0xA0720, 0xA0600, 0x26E9C4, 0,       0,       986},  // 4
    {0x26EB84, 0x69770, 0x26EBAC, 0xA06F0, 0xA05D0, 0x26EB4C, 0x6F0B0, 0x6E9E0, 0},    // 5
    {0x2ACA14, 0x69780, 0x2ACA3C, 0xA0530, 0xA0410, 0x2AC9DC, 0x6EAF0, 0x6E410, 986},  // 6
};

// Builds 2 and 4 have 0 in the eight function columns but keep their pool offsets, so a caller
// must test a function entry before calling through it.
const PlayerPoolLayout poolLayouts[6] = {
    // netGame  pools  pool  inUse  remName  locName  remScore remPing  locScore locPing  locColor remColor table   colorSrc readId
    {0x21A0F8, 0x3CD, 0x18, 0xFDE, 0x13CE0, 0x13CD0, 0x6A190, 0x6A1C0, 0x6A1F0, 0x6A200, 0x3D90, 0x12A00, 0x2E,   0,    1},  // 1
    {0x21A100, 0x3CD, 0x18, 0xFDE, 0,       0,       0,       0,       0,       0,       0,      0,       0x2E,   0,    1},  // 2
    {0x26E8DC, 0x3DE, 0x8,  0xFB4, 0x16F00, 0xA170,  0x6E0E0, 0x6E110, 0x6E140, 0x6E150, 0x3DA0, 0x15C10, 0x4,    0,    0},  // 3
    {0x26EA1C, 0x3DE, 0x8,  0xFB4, 0,       0,       0,       0,       0,       0,       0,      0,       0x4,    0,    0},  // 4
    {0x26EB94, 0x3DE, 0x4,  0x2A,  0x175C0, 0xA4E0,  0x6E850, 0x6E880, 0x6E8B0, 0x6E8C0, 0x3F20, 0x16180, 0x1F8A, 0x10, 1},  // 5
    {0x2ACA24, 0x3DE, 0x8,  0xFB4, 0x170D0, 0xA1D0,  0x6E290, 0x6E2B0, 0x6E2E0, 0x6E2F0, 0x3E20, 0x15E30, 0x4,    0,    0},  // 6
};

bool IsKnownBuild(ClientBuild build) { return build >= 1 && build <= 6; }

}  // namespace

const ClientAddressBook* GetAddressBook(ClientBuild build)
{
    return IsKnownBuild(build) ? &addressBooks[build - 1] : nullptr;
}

const PlayerPoolLayout* GetPoolLayoutOf(ClientBuild build)
{
    return IsKnownBuild(build) ? &poolLayouts[build - 1] : nullptr;
}

// The fallback depends on the build being known, not on the stored value: build 5 returns its
// stored 0, while build 0 returns 986.
uint32_t DefaultNetInterfaceOffset(ClientBuild build)
{
    const ClientAddressBook* book = GetAddressBook(build);
    return book ? book->defaultNetInterfaceOffset : 986;
}

uint32_t RemoteNameOffset(ClientBuild build) { return build == 5 ? 24 : 12; }
uint32_t RemoteSkipOffset(ClientBuild build) { return build == 5 ? 20 : 4; }

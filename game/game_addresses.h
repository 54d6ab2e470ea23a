// Fixed addresses in the game executable (gta_sa.exe, image base 0x400000) that the plug-in
// reads, writes or patches. Only game_memory.cpp and the patch installers hand these to the
// memory seam; nothing dereferences them directly.
#pragma once

#include <cstdint>

namespace game {

constexpr uintptr_t imageBase = 0x400000;

// Relative call made once per rendered frame, redirected to the frame hook.
constexpr uintptr_t frameCallSite = 0x53EBA2;

constexpr uintptr_t mainWindowHandle = 0xC97C1C;  // HWND of the game window, or 0
constexpr uintptr_t direct3DDevice = 0xC97C28;    // IDirect3DDevice9*, or 0

// Five words the game expects reset after anything else drew in its frame.
constexpr uintptr_t overlayResetWords[5] = {0x8E2440, 0x8E2444, 0x8E2448, 0x8E244C, 0x8E2450};

constexpr uintptr_t controlsFrozenByte = 0xB73562;  // 1 freezes the player's controls
constexpr uintptr_t controlsStateBlock = 0xB73418;  // 24 bytes, cleared when freezing
constexpr uint32_t controlsStateSize = 24;

// Written each time the client's scoreboard routine is suppressed.
constexpr uintptr_t scoreboardShownByte = 0xBA6769;  // set to 1
constexpr uintptr_t scoreboardClearByte = 0xBAA3FB;  // set to 0

// Relative calls bracketing the game's Direct3D device reset (before-site, after-site).
constexpr int resetSiteCount = 13;
constexpr uintptr_t resetBeforeSites[resetSiteCount] = {
    0x7F795B, 0x7F7A77, 0x7F817D, 0x7F831D, 0x7F8688, 0x7F87AA, 0x7F8B4A,
    0x7F8C60, 0x7F9213, 0x7F932F, 0x7F9706, 0x7F9A0C, 0x7F9B39};
constexpr uintptr_t resetAfterSites[resetSiteCount] = {
    0x7F79E1, 0x7F7BAB, 0x7F8253, 0x7F83F3, 0x7F8714, 0x7F881B, 0x7F8BCA,
    0x7F8CDD, 0x7F9299, 0x7F9463, 0x7F97DB, 0x7F9A5F, 0x7F9B8C};

}  // namespace game

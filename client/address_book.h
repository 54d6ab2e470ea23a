// Per-build offsets of the client's objects and functions, relative to the base of samp.dll.
// 0 marks an entry that the build does not have.
#pragma once

#include "client/client_build.h"

#include <cstdint>

struct ClientAddressBook {
    uint32_t inputObjectSlot;
    uint32_t addCommandFn;
    uint32_t gameObjectSlot;
    uint32_t cursorModeFn;
    uint32_t cursorApplyFn;
    uint32_t scoreboardObjectSlot;
    uint32_t scoreboardRoutineFallback;
    uint32_t closeScoreboardFn;
    uint32_t defaultNetInterfaceOffset;
};

// How the player pool is reached and read in one build.
struct PlayerPoolLayout {
    uint32_t netGameSlot;        // module base + this: the network-game object pointer
    uint32_t poolsOffset;        // net game + this: pools object pointer (unaligned)
    uint32_t playerPoolOffset;   // pools + this: player pool pointer
    uint32_t slotInUseOffset;    // pool + this: 1004 words, non-zero for a slot in use
    uint32_t remoteNameFn;
    uint32_t localNameFn;
    uint32_t remoteScoreFn;
    uint32_t remotePingFn;
    uint32_t localScoreFn;
    uint32_t localPingFn;
    uint32_t localColorFn;
    uint32_t remoteColorFn;
    uint32_t remoteTableOffset;  // pool + this: 1004 remote-player entry pointers
    uint32_t colorSourceOffset;  // entry + this: the object remoteColorFn is called on
    uint8_t readLocalId;         // 1: the local id is the 16-bit value at pool + 4
};

constexpr uint32_t serverNameOffset = 289;  // in the network-game object, every build
constexpr uint32_t playerSlotCount = 1004;

// The book of a known build (1..6); nullptr for build 0 or an unknown value.
const ClientAddressBook* GetAddressBook(ClientBuild build);
// The pool layout of a known build; nullptr otherwise.
const PlayerPoolLayout* GetPoolLayoutOf(ClientBuild build);
// The network interface's offset in the network-game object when discovery finds no load of it.
uint32_t DefaultNetInterfaceOffset(ClientBuild build);
// Byte offsets inside a remote-player entry (build 5 differs).
uint32_t RemoteNameOffset(ClientBuild build);
uint32_t RemoteSkipOffset(ClientBuild build);

// Pointers read from the client are used only inside the user address range.
inline bool IsReadablePointer(uintptr_t pointer) { return pointer >= 0x10000 && pointer <= 0x7FFEFFFF; }

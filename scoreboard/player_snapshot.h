// The players as last read from the client's player pool: a fixed array that the panel draws from,
// so that drawing never touches the client's memory.
#pragma once

#include "client/address_book.h"
#include "client/client_module.h"
#include "game/game_memory.h"
#include "ui/palette.h"

#include <cstdint>

struct PlayerRow {
    int32_t id;       // 0..1003; -1 when the local player's id cannot be read
    char name[32];    // as the client holds it, in the system's ANSI code page; NUL-terminated,
                      // at most 31 bytes
    wchar_t wideName[32];  // the same in UTF-16, as the panel draws and finds it (WidenPlayerName)
    int32_t score;    // 0 when the build has no way to read it
    int32_t ping;     // 0 when the build has no way to read it
    uint32_t color;   // opaque ARGB, see ToDisplayColor
    bool isLocal;     // the local player's row
    // Set after the read by MarkPlayerRows (player_marks.h), not by the reads below:
    bool isFriend;       // the name is on the friend list
    uint32_t nameColor;  // what a name in the player's colour is drawn in (color, or lightened)
};

constexpr int32_t MaxPlayerSlots = 1004;
constexpr int32_t SnapshotCapacity = MaxPlayerSlots + 1;  // the local player and every slot

struct PlayerSnapshot {
    PlayerRow rows[SnapshotCapacity];
    int32_t rowCount;  // rows past it are stale
};

extern PlayerSnapshot playerSnapshot;

// A run of rows to list: the snapshot's, or another list of players (those who left).
struct PlayerRows {
    const PlayerRow* rows;
    int32_t count;
    PlayerRows(const PlayerRow* first, int32_t rowCount) : rows(first), count(rowCount) {}
    // The snapshot's valid rows.
    PlayerRows(const PlayerSnapshot& snapshot)
        : rows(snapshot.rows),
          count(snapshot.rowCount < 0 ? 0 : snapshot.rowCount < SnapshotCapacity ? snapshot.rowCount : SnapshotCapacity)
    {
    }
};

// Colour of a remote player whose colour cannot be read, and of a client colour of 0.
constexpr uint32_t defaultPlayerColor = palette::nameText;
// Colour of the local player's row unless the build's direct path reads its colour.
constexpr uint32_t localPlayerColor = palette::white;

// Rebuilds playerSnapshot from the loaded client: the local row first when it can be read, then the
// listed slots in ascending order, every name widened. Stores and returns the new row count; 0 for
// an unknown build, a client not loaded yet or a broken pointer chain.
int32_t BuildPlayerSnapshot();

// The row's wideName from its name, converted from the ANSI code page (core/ansi_chars.h): once
// per refresh, so that no frame converts a name.
void WidenPlayerName(PlayerRow& row);

// The client's objects on the way to its player pool: net game -> pools -> player pool. A new
// connection makes them anew.
struct PlayerPoolChain {
    uintptr_t netGame, pools, pool;
};
// The chain of the client at `base`; false when a link is unreadable or the reads fault.
bool FindPlayerPool(uintptr_t base, const PlayerPoolLayout& layout, PlayerPoolChain& chain);

// A remote player's name through the client's getter, for a name its string object cannot hold;
// false when the build has none or it gives no text. Unguarded: the caller's guard catches a
// fault of the call.
bool ReadNameThroughGetter(uintptr_t pool, int32_t id, const PlayerPoolLayout& layout, char (&name)[32]);

// Where a guarded walk over the pool got to, stored before each stage's reads, so that a fault
// can be told apart afterwards (the barrier keeps the compiler from moving those reads above the
// store).
template <class Stage>
inline void EnterStage(volatile Stage& stage, Stage next)
{
    stage = next;
    __asm__ volatile("" : : : "memory");
}

// A remote slot's entry in the pool: the pointer its remote table holds when the slot is in use
// and the pointer is readable; 0 otherwise. Unguarded: the caller's guard catches a fault in the
// pool's own arrays.
inline uintptr_t ReadSlotEntry(uintptr_t pool, const PlayerPoolLayout& layout, uint32_t slot)
{
    if (ReadU32(pool + layout.slotInUseOffset + 4 * slot) == 0)
        return 0;
    const uintptr_t info = ReadU32(pool + layout.remoteTableOffset + 4 * slot);
    return IsReadablePointer(info) ? info : 0;
}

// One row from the player pool of a client of `build`. False: no row (the slot is not listed, or a
// read faulted).
bool ReadLocalPlayerRow(uintptr_t pool, const PlayerPoolLayout& layout, ClientBuild build, PlayerRow& row);
bool ReadRemotePlayerRow(uintptr_t pool, uintptr_t info, int32_t id, uint32_t remoteNameOffset,
                         uint32_t remoteSkipOffset, const PlayerPoolLayout& layout, PlayerRow& row);

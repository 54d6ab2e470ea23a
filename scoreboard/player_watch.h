// The player watch: who joins and who leaves the server, also while the list is hidden. At most
// once a second it reads the client's player pool, only the slot-in-use words and the names (no
// score or ping request), under the fault guard and without allocating, and compares each slot
// with what it held a second before: a name that went is a player who left (the "Left" list,
// left_players.h), a name that came is one who joined; a slot whose name changed counts as both.
// Friends among them are told of (friend_alerts.h). A pool that cannot be read, or faults, skips
// that second; a slot whose name is empty or cannot be read holds nobody. Another player pool (the
// client connected again, or to another server) starts everything afresh: nothing is told of the
// players it already holds.
#pragma once

#include "scoreboard/player_snapshot.h"

#include <cstdint>

constexpr uint32_t playerWatchIntervalMs = 1000;

// What one look at the pool found changed in a slot.
struct SlotChange {
    int32_t slot;
    char left[32];    // the name that went; "" for none
    char joined[32];  // the name that came; "" for none
};

// The changes of the latest look, in slot order (empty after a look that saw none, skipped its
// second, or started afresh).
struct WatchChanges {
    SlotChange changes[MaxPlayerSlots];
    int32_t count;
};
extern WatchChanges watchChanges;

// Once a frame at tick `now` (GetTickCount): a look at the loaded client's pool when one is due,
// its changes taken into the "Left" list, the kept names and the friend alerts; and the alerts'
// toast when one is due. True when the "Left" list changed (players left, came back, or their
// half hour ran out).
bool WatchPlayers(uint32_t now);
// Forgets what the watch learned and what it noted (the "Left" list, the friend alerts, the kept
// names), as another player pool does: the next look starts afresh.
void ForgetPlayerWatch();

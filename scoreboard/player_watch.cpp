#include "scoreboard/player_watch.h"

#include "client/client_text.h"
#include "core/fault_guard.h"
#include "core/friend_list.h"
#include "scoreboard/friend_alerts.h"
#include "scoreboard/kept_slots.h"
#include "scoreboard/left_players.h"

#include <cstring>

WatchChanges watchChanges;

namespace {

// What the watch holds between looks: the pool it watches and each of its slots' names as the
// last look found them.
struct PlayerWatch {
    bool watching;          // `present` holds the names of `chain`'s pool
    PlayerPoolChain chain;  // the client's objects the names were read through
    bool looked;            // lastLook is set
    uint32_t lastLook;      // GetTickCount of the last look
    char present[MaxPlayerSlots][32];
    char seen[MaxPlayerSlots][32];  // the look in progress
};
PlayerWatch watch;

// Where the walk over the names got to: a fault in the pool's own arrays skips the second, one in
// a player's name leaves that slot without a name.
enum WatchStage : uint32_t { InPoolArrays, InName };

struct NameWalk {
    uintptr_t pool;
    const PlayerPoolLayout* layout;
    uint32_t nameOffset;
    volatile uint32_t slot;
    volatile WatchStage stage;
};

// Unguarded: runs inside the caller's guard, which resumes it after a fault in a name.
void ReadSlotNames(NameWalk& walk)
{
    const PlayerPoolLayout& layout = *walk.layout;
    for (uint32_t slot = walk.slot; slot < playerSlotCount; ++slot) {
        walk.slot = slot;
        char (&name)[32] = watch.seen[slot];
        name[0] = '\0';
        EnterStage(walk.stage, InPoolArrays);
        const uintptr_t info = ReadSlotEntry(walk.pool, layout, slot);
        if (info == 0)
            continue;
        EnterStage(walk.stage, InName);
        // A name the string object cannot hold comes through the client's getter, as for the list.
        if (!ReadClientStringUnguarded(info + walk.nameOffset, name) &&
            !ReadNameThroughGetter(walk.pool, static_cast<int32_t>(slot), layout, name))
            name[0] = '\0';
    }
}

// Every slot's name into `seen`, under one guard; false when the pool's own arrays faulted.
bool ReadAllSlotNames(uintptr_t pool, const ClientModule& client)
{
    NameWalk walk{pool, client.pool, RemoteNameOffset(client.build), 0, InPoolArrays};
    while (!Guarded([&] { ReadSlotNames(walk); })) {
        if (walk.stage == InPoolArrays)
            return false;
        watch.seen[walk.slot][0] = '\0';
        walk.slot = walk.slot + 1;
    }
    return true;
}

bool IsSameChain(const PlayerPoolChain& a, const PlayerPoolChain& b)
{
    return a.netGame == b.netGame && a.pools == b.pools && a.pool == b.pool;
}

// The first look at a pool: what it holds is where the watch starts from, nobody told of.
void StartFromSeen()
{
    std::memcpy(watch.present, watch.seen, sizeof watch.present);
    for (int32_t slot = 0; slot < MaxPlayerSlots; ++slot)
        if (watch.present[slot][0] != '\0')
            KeepSlotName(slot, watch.present[slot]);
    watch.watching = true;
}

void CompareWithSeen()
{
    WatchChanges& found = watchChanges;
    for (int32_t slot = 0; slot < MaxPlayerSlots; ++slot) {
        if (IsSameName(watch.present[slot], watch.seen[slot]))
            continue;
        SlotChange& change = found.changes[found.count++];
        change.slot = slot;
        std::memcpy(change.left, watch.present[slot], sizeof change.left);
        std::memcpy(change.joined, watch.seen[slot], sizeof change.joined);
        std::memcpy(watch.present[slot], watch.seen[slot], sizeof watch.present[slot]);
    }
}

// One look at the loaded client's pool. False when it skipped its second.
bool LookAtPool()
{
    const ClientModule& client = loadedClient;
    PlayerPoolChain chain{};
    if (client.base == 0 || client.pool == nullptr || !FindPlayerPool(client.base, *client.pool, chain))
        return false;
    if (watch.watching && !IsSameChain(chain, watch.chain))
        ForgetPlayerWatch();
    watch.chain = chain;
    if (!ReadAllSlotNames(chain.pool, client))
        return false;
    if (!watch.watching)
        StartFromSeen();
    else
        CompareWithSeen();
    return true;
}

// The row of a player who left the slot, with what the list last showed of them (kept_slots.h)
// when it showed this name; false when it never did.
bool FindLastShown(const SlotChange& change, PlayerRow& row)
{
    row = PlayerRow{};
    row.id = change.slot;
    std::memcpy(row.name, change.left, sizeof row.name);
    WidenPlayerName(row);
    row.color = row.nameColor = defaultPlayerColor;
    const KeptSlot& kept = KeptSlotOf(change.slot);
    if (!kept.shown || !IsSameName(kept.name, change.left))
        return false;
    row.score = kept.score;
    row.ping = kept.ping;
    row.color = kept.color;
    row.nameColor = kept.nameColor;
    return true;
}

// The leaves first, so that a player who moved to another slot within the second is back in
// the end; of more leaves than the list holds, only the last ones are written into it.
void TakeLeaves(uint32_t now)
{
    int32_t leaves = 0;
    for (int32_t i = 0; i < watchChanges.count; ++i)
        leaves += watchChanges.changes[i].left[0] != '\0';
    if (leaves == 0)
        return;
    int32_t passOver = leaves - maxLeftPlayers;
    for (int32_t i = 0; i < watchChanges.count; ++i) {
        const SlotChange& change = watchChanges.changes[i];
        if (change.left[0] == '\0')
            continue;
        const bool isFriend = IsFriend(friendList, change.left);
        if (isFriend)
            NoteFriendArrival(change.left, false);
        if (passOver-- > 0)
            continue;
        PlayerRow row;
        const bool lastShown = FindLastShown(change, row);
        NoteLeftPlayer(row, isFriend, lastShown, now);
    }
}

void TakeJoins()
{
    for (int32_t i = 0; i < watchChanges.count; ++i) {
        const SlotChange& change = watchChanges.changes[i];
        if (change.joined[0] == '\0')
            continue;
        DropLeftPlayer(change.joined);
        KeepSlotName(change.slot, change.joined);
        if (IsFriend(friendList, change.joined))
            NoteFriendArrival(change.joined, true);
    }
}

bool IsLookDue(uint32_t now) { return !watch.looked || now - watch.lastLook >= playerWatchIntervalMs; }

}  // namespace

bool WatchPlayers(uint32_t now)
{
    bool leftChanged = false;
    if (IsLookDue(now)) {
        watch.looked = true;
        watch.lastLook = now;
        watchChanges.count = 0;
        const int32_t leftBefore = leftPlayers.count;
        if (LookAtPool() && watchChanges.count > 0) {
            TakeLeaves(now);
            TakeJoins();
            leftChanged = true;
        }
        leftChanged = DropExpiredLeftPlayers(now) || leftChanged || leftPlayers.count != leftBefore;
        MarkLeftPlayers();
    }
    TellFriendAlerts(now);
    return leftChanged;
}

void ForgetPlayerWatch()
{
    watch.watching = false;
    watch.chain = PlayerPoolChain{};
    watchChanges.count = 0;
    ForgetLeftPlayers();
    ForgetFriendAlerts();
    ForgetKeptSlots();
}

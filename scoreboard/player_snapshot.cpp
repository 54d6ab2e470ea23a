#include "scoreboard/player_snapshot.h"

#include "client/client_method.h"
#include "client/client_text.h"
#include "core/ansi_chars.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"
#include "scoreboard/player_color.h"

PlayerSnapshot playerSnapshot;

namespace {

// Builds 1 and 2 keep the local player's data in the player pool itself (some fields unaligned).
constexpr uint32_t localIdOffset = 0x4;       // 16-bit id (also read by later builds)
constexpr uint32_t localNameOffset = 0xA;     // string object
constexpr uint32_t localPlayerOffset = 0x22;  // local-player object, for the colour method
constexpr uint32_t localPingOffset = 0x26;
constexpr uint32_t localScoreOffset = 0x2A;

bool ReadsLocalPlayerDirectly(ClientBuild build) { return build == 1 || build == 2; }

int32_t CallIfPresent(uint32_t method, uintptr_t self)
{
    return method != 0 ? static_cast<int32_t>(CallClientMethod(method, self)) : 0;
}

int32_t CallWithIdIfPresent(uint32_t method, uintptr_t self, int32_t id)
{
    return method != 0 ? static_cast<int32_t>(CallClientMethodWithId(method, self, static_cast<uint16_t>(id))) : 0;
}

bool ReadLocalFieldsDirectly(uintptr_t pool, const PlayerPoolLayout& layout, PlayerRow& row)
{
    if (!ReadClientString(pool + localNameOffset, row.name))
        return false;
    row.id = ReadU16(pool + localIdOffset);
    row.ping = static_cast<int32_t>(ReadU32(pool + localPingOffset));
    row.score = static_cast<int32_t>(ReadU32(pool + localScoreOffset));
    row.color = localPlayerColor;
    uintptr_t localPlayer = ReadU32(pool + localPlayerOffset);
    if (layout.localColorFn != 0 && IsReadablePointer(localPlayer))
        row.color = ToDisplayColor(CallClientMethod(layout.localColorFn, localPlayer));
    return true;
}

bool ReadLocalFieldsThroughMethods(uintptr_t pool, const PlayerPoolLayout& layout, PlayerRow& row)
{
    if (layout.localNameFn == 0 || !CopyClientText(CallClientMethod(layout.localNameFn, pool), row.name))
        return false;
    row.id = layout.readLocalId ? ReadU16(pool + localIdOffset) : -1;
    row.score = CallIfPresent(layout.localScoreFn, pool);
    row.ping = CallIfPresent(layout.localPingFn, pool);
    row.color = localPlayerColor;
    return true;
}

// How far a remote row's read got: a fault in the name string is an unreadable name, which the
// client's getter may still give; a fault anywhere else drops the row.
enum RowStage : uint32_t { InPoolArrays, InSkipWord, InNameString, InRowFields };

// Everything of a remote row but its name. Inline: three method calls per player are enough.
inline void ReadRemoteRowFields(uintptr_t pool, uintptr_t info, int32_t id, const PlayerPoolLayout& layout, PlayerRow& row)
{
    row.id = id;
    row.score = CallWithIdIfPresent(layout.remoteScoreFn, pool, id);
    row.ping = CallWithIdIfPresent(layout.remotePingFn, pool, id);
    row.isLocal = false;
    row.color = defaultPlayerColor;
    if (layout.remoteColorFn != 0) {
        uintptr_t colorSource = ReadU32(info + layout.colorSourceOffset);
        if (IsReadablePointer(colorSource))
            row.color = ToDisplayColor(CallClientMethod(layout.remoteColorFn, colorSource));
    }
}

// Unguarded: runs inside the caller's guard, with `stage` telling it where a fault struck.
bool ReadRemoteFields(uintptr_t pool, uintptr_t info, int32_t id, uint32_t nameOffset, uint32_t skipOffset,
                      const PlayerPoolLayout& layout, PlayerRow& row, volatile RowStage& stage)
{
    EnterStage(stage, InSkipWord);
    if (ReadU32(info + skipOffset) != 0)
        return false;
    EnterStage(stage, InNameString);
    bool named = ReadClientStringUnguarded(info + nameOffset, row.name);
    EnterStage(stage, InRowFields);
    // Names the string object cannot hold readably still come through the client's getter.
    if (!named && !ReadNameThroughGetter(pool, id, layout, row.name))
        return false;
    ReadRemoteRowFields(pool, info, id, layout, row);
    return true;
}

// The rest of a row whose name string faulted, in a guard of its own.
bool ReadRowAfterNameFault(uintptr_t pool, uintptr_t info, int32_t id, const PlayerPoolLayout& layout, PlayerRow& row)
{
    bool listed = false;
    Guarded([&] {
        listed = ReadNameThroughGetter(pool, id, layout, row.name);
        if (listed)
            ReadRemoteRowFields(pool, info, id, layout, row);
    });
    return listed;
}

// The walk over the pool's slots. One guard covers the whole walk rather than one per player
// (entering a guard cost about as much as reading the row); after a fault the walk resumes from
// the fields below, which live in memory for that reason.
struct PoolWalk {
    uintptr_t pool;
    const PlayerPoolLayout* layout;
    uint32_t nameOffset;
    uint32_t skipOffset;
    volatile uint32_t slot;     // the slot being read
    volatile uintptr_t info;    // its entry
    volatile int32_t count;     // rows completed
    volatile RowStage stage;
};

// Reads from local copies and stores every change through to the record, where a resume finds it.
void WalkSlots(PoolWalk& walk)
{
    PlayerRow* rows = playerSnapshot.rows;
    const PlayerPoolLayout& layout = *walk.layout;
    int32_t count = walk.count;
    for (uint32_t slot = walk.slot; slot < playerSlotCount && count < SnapshotCapacity; ++slot) {
        walk.slot = slot;
        EnterStage(walk.stage, InPoolArrays);
        const uintptr_t info = ReadSlotEntry(walk.pool, layout, slot);
        if (info == 0)
            continue;
        walk.info = info;
        if (ReadRemoteFields(walk.pool, info, static_cast<int32_t>(slot), walk.nameOffset, walk.skipOffset, layout,
                             rows[count], walk.stage))
            walk.count = ++count;
    }
}

int32_t ReadPlayerPool(uintptr_t pool, const PlayerPoolLayout& layout, ClientBuild build)
{
    PoolWalk walk{pool, &layout, RemoteNameOffset(build), RemoteSkipOffset(build), 0, 0, 0, InPoolArrays};
    walk.count = ReadLocalPlayerRow(pool, layout, build, playerSnapshot.rows[0]) ? 1 : 0;
    while (!Guarded([&] { WalkSlots(walk); })) {
        // A fault in the pool's own arrays ends the walk with the rows read so far.
        if (walk.stage == InPoolArrays)
            break;
        // A fault in one player's data drops that player's row only.
        if (walk.stage == InNameString &&
            ReadRowAfterNameFault(pool, walk.info, static_cast<int32_t>(walk.slot), layout, playerSnapshot.rows[walk.count]))
            walk.count = walk.count + 1;
        walk.slot = walk.slot + 1;
    }
    return walk.count;
}

}  // namespace

bool FindPlayerPool(uintptr_t base, const PlayerPoolLayout& layout, PlayerPoolChain& chain)
{
    bool found = false;
    Guarded([&] {
        chain.netGame = ReadU32(base + layout.netGameSlot);
        if (!IsReadablePointer(chain.netGame))
            return;
        chain.pools = ReadU32(chain.netGame + layout.poolsOffset);
        if (!IsReadablePointer(chain.pools))
            return;
        chain.pool = ReadU32(chain.pools + layout.playerPoolOffset);
        found = IsReadablePointer(chain.pool);
    });
    return found;
}

bool ReadNameThroughGetter(uintptr_t pool, int32_t id, const PlayerPoolLayout& layout, char (&name)[32])
{
    if (layout.remoteNameFn == 0)
        return false;
    uintptr_t text = CallClientMethodWithId(layout.remoteNameFn, pool, static_cast<uint16_t>(id));
    return CopyClientText(text, name);
}

bool ReadLocalPlayerRow(uintptr_t pool, const PlayerPoolLayout& layout, ClientBuild build, PlayerRow& row)
{
    bool read = false;
    bool direct = ReadsLocalPlayerDirectly(build);
    Guarded([&] {
        read = direct ? ReadLocalFieldsDirectly(pool, layout, row) : ReadLocalFieldsThroughMethods(pool, layout, row);
    });
    if (read)
        row.isLocal = true;
    return read;
}

bool ReadRemotePlayerRow(uintptr_t pool, uintptr_t info, int32_t id, uint32_t remoteNameOffset,
                         uint32_t remoteSkipOffset, const PlayerPoolLayout& layout, PlayerRow& row)
{
    bool listed = false;
    volatile RowStage stage = InSkipWord;
    if (Guarded([&] { listed = ReadRemoteFields(pool, info, id, remoteNameOffset, remoteSkipOffset, layout, row, stage); }))
        return listed;
    return stage == InNameString && ReadRowAfterNameFault(pool, info, id, layout, row);
}

int32_t BuildPlayerSnapshot()
{
    const ClientModule& client = loadedClient;
    int32_t count = 0;
    PlayerPoolChain chain{};
    if (client.base != 0 && client.pool != nullptr && FindPlayerPool(client.base, *client.pool, chain))
        count = ReadPlayerPool(chain.pool, *client.pool, client.build);
    for (int32_t i = 0; i < count; ++i)
        WidenPlayerName(playerSnapshot.rows[i]);
    playerSnapshot.rowCount = count;
    return count;
}

void WidenPlayerName(PlayerRow& row)
{
    WidenAnsiName(row.name, row.wideName);
}

#include "scoreboard/player_snapshot.h"

#include "core/fault_guard.h"
#include "core/lifecycle.h"
#include "game/game_memory.h"
#include "scoreboard/client_method.h"
#include "scoreboard/client_text.h"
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

bool ReadRemoteFields(uintptr_t pool, uintptr_t info, int32_t id, uint32_t nameOffset, uint32_t skipOffset,
                      const PlayerPoolLayout& layout, PlayerRow& row)
{
    if (ReadU32(info + skipOffset) != 0)
        return false;
    if (!ReadClientString(info + nameOffset, row.name)) {
        // Names the string object cannot hold readably still come through the client's getter.
        if (layout.remoteNameFn == 0)
            return false;
        uintptr_t text = CallClientMethodWithId(layout.remoteNameFn, pool, static_cast<uint16_t>(id));
        if (!CopyClientText(text, row.name))
            return false;
    }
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
    return true;
}

// net game -> pools -> player pool; false when a link is unreadable.
bool FindPlayerPool(const PlayerPoolLayout& layout, uintptr_t& pool)
{
    bool found = false;
    Guarded([&] {
        uintptr_t netGame = ReadU32(reinterpret_cast<uintptr_t>(sampBase) + layout.netGameSlot);
        if (!IsReadablePointer(netGame))
            return;
        uintptr_t pools = ReadU32(netGame + layout.poolsOffset);
        if (!IsReadablePointer(pools))
            return;
        pool = ReadU32(pools + layout.playerPoolOffset);
        found = IsReadablePointer(pool);
    });
    return found;
}

int32_t ReadPlayerPool(uintptr_t pool, const PlayerPoolLayout& layout)
{
    PlayerRow* rows = playerSnapshot.rows;
    // volatile: a fault abandons the walk mid-loop, and the count must be in memory by then.
    volatile int32_t count = ReadLocalPlayerRow(pool, layout, rows[0]) ? 1 : 0;
    uint32_t nameOffset = RemoteNameOffset(activeBuild);
    uint32_t skipOffset = RemoteSkipOffset(activeBuild);
    Guarded([&] {
        for (uint32_t slot = 0; slot < playerSlotCount && count < SnapshotCapacity; ++slot) {
            if (ReadU32(pool + layout.slotInUseOffset + 4 * slot) == 0)
                continue;
            uintptr_t info = ReadU32(pool + layout.remoteTableOffset + 4 * slot);
            if (!IsReadablePointer(info))
                continue;
            if (ReadRemotePlayerRow(pool, info, static_cast<int32_t>(slot), nameOffset, skipOffset, layout,
                                    rows[count]))
                count = count + 1;
        }
    });
    return count;
}

}  // namespace

bool ReadLocalPlayerRow(uintptr_t pool, const PlayerPoolLayout& layout, PlayerRow& row)
{
    bool read = false;
    bool direct = ReadsLocalPlayerDirectly(activeBuild);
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
    Guarded([&] { listed = ReadRemoteFields(pool, info, id, remoteNameOffset, remoteSkipOffset, layout, row); });
    return listed;
}

int32_t BuildPlayerSnapshot()
{
    int32_t count = 0;
    const PlayerPoolLayout* layout = GetPoolLayoutOf(activeBuild);
    uintptr_t pool = 0;
    if (sampBase != nullptr && layout != nullptr && FindPlayerPool(*layout, pool))
        count = ReadPlayerPool(pool, *layout);
    playerSnapshot.rowCount = count;
    return count;
}

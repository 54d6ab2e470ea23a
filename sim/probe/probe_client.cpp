/*
 * Reads the client's memory and calls its functions by address, and records each outcome as an
 * event. Addresses come from probeFindings, which must already hold the client base and build,
 * combined with the offsets of that build's layout or address book. The work on client memory runs
 * inside Guarded, so a bad address shows up as a fault in the event or a failed result.
 * RecordPoolPlayers is the largest operation: it finds the player pool, then reads one row per
 * player through ReadLocalRow and ReadRemoteRow.
 */
#include "sim/probe/probe_client.h"

#include "client/address_book.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"
#include "sim/common/event_sink.h"
#include "sim/probe/probe_state.h"

#include <cstring>

namespace {

using Getter0 = uint32_t(__attribute__((thiscall)) *)(uintptr_t self);
using Getter1 = uint32_t(__attribute__((thiscall)) *)(uintptr_t self, uint32_t id);
using Call2 = void(__attribute__((thiscall)) *)(uintptr_t self, uint32_t a, uint32_t b);
using AddCommandFn = void(__attribute__((thiscall)) *)(uintptr_t input, const char* name,
                                                       void (*handler)(const char*));
using WriteBitsFn = void(__attribute__((thiscall)) *)(void* stream, const void* data, int32_t bits,
                                                      uint32_t rightAligned);
using SendFn = uint32_t(__attribute__((thiscall)) *)(uintptr_t netInterface, const int32_t* request,
                                                     void* stream, int32_t priority,
                                                     int32_t reliability, int32_t channel,
                                                     uint32_t shiftTimestamp);

// One player as read from the pool. Both readers clear it first, so a value the layout has no
// source for stays 0.
struct ProbeRow {
    int32_t id;
    char name[64];
    int32_t score, ping;
    uint32_t color;       // as the client returned it
    bool local;
    const char* nameFrom;  // "string" or "function"
};

// An offset of 0 means the build has no such function, and it stays 0 here instead of turning into
// the module's base address.
uintptr_t Fn(uint32_t offset) { return offset != 0 ? probeFindings.clientBase + offset : 0; }

uint32_t Call0(uint32_t offset, uintptr_t self) { return reinterpret_cast<Getter0>(Fn(offset))(self); }

uint32_t Call1(uint32_t offset, uintptr_t self, uint32_t id)
{
    return reinterpret_cast<Getter1>(Fn(offset))(self, id);
}

// The client's 24-byte string object; false for the lengths the plug-in refuses (0, over 28).
bool ReadStringObject(uintptr_t object, char* out)
{
    // The length is at 16 and the capacity at 20. A capacity below 16 means the characters are
    // stored in the object itself; otherwise its first word points to them. At most 28 characters
    // and a zero byte are written, so out needs 29 bytes.
    const uint32_t length = ReadU32(object + 16);
    if (length == 0 || length > 28)
        return false;
    const uintptr_t text = ReadU32(object + 20) >= 16 ? ReadU32(object) : object;
    ReadBytes(text, out, length);
    out[length] = '\0';
    return true;
}

void RecordRow(const ProbeRow& row)
{
    RecordSimEvent("probe_player", EventFields().Int("id", row.id).Str("name", row.name)
                                       .Int("score", row.score).Int("ping", row.ping)
                                       .Hex("color", row.color).Bool("local", row.local)
                                       .Str("name_from", row.nameFrom));
}

// Builds 1 and 2 keep the local player's values in the pool itself, while the others are asked
// through the client's functions. It calls into the client without a guard of its own, so the
// caller has to provide one.
bool ReadLocalRow(const PlayerPoolLayout& layout, uintptr_t pool, ProbeRow& row)
{
    row = ProbeRow{};
    row.local = true;
    row.nameFrom = "string";
    if (probeFindings.build == 1 || probeFindings.build == 2) {
        if (!ReadStringObject(pool + 0xA, row.name))
            return false;
        row.id = ReadU16(pool + 4);
        row.ping = static_cast<int32_t>(ReadU32(pool + 0x26));
        row.score = static_cast<int32_t>(ReadU32(pool + 0x2A));
        if (layout.localColorFn != 0)
            row.color = Call0(layout.localColorFn, ReadU32(pool + 0x22));
        return true;
    }
    if (layout.localNameFn == 0)
        return false;
    const char* name = reinterpret_cast<const char*>(Call0(layout.localNameFn, pool));
    if (name == nullptr || name[0] == '\0')
        return false;
    // Copies one byte less than the array holds; the row was cleared, so the last byte stays zero.
    strncpy(row.name, name, sizeof row.name - 1);
    row.nameFrom = "function";
    // The -1 marks an id that this layout does not give.
    row.id = layout.readLocalId ? ReadU16(pool + 4) : -1;
    row.score = layout.localScoreFn ? static_cast<int32_t>(Call0(layout.localScoreFn, pool)) : 0;
    row.ping = layout.localPingFn ? static_cast<int32_t>(Call0(layout.localPingFn, pool)) : 0;
    return true;
}

bool ReadRemoteRow(const PlayerPoolLayout& layout, uintptr_t pool, uintptr_t info, int32_t id,
                   ProbeRow& row)
{
    row = ProbeRow{};
    row.id = id;
    // A nonzero value here keeps the player out of the list; that is a normal result, not a fault.
    if (ReadU32(info + RemoteSkipOffset(probeFindings.build)) != 0)
        return false;
    row.nameFrom = "string";
    // A refused string is not the end: its length may be 0 or above 28, and the client's name
    // function can still supply the name.
    if (!ReadStringObject(info + RemoteNameOffset(probeFindings.build), row.name)) {
        if (layout.remoteNameFn == 0)
            return false;
        const char* name = reinterpret_cast<const char*>(Call1(layout.remoteNameFn, pool, id));
        if (name == nullptr || name[0] == '\0')
            return false;
        strncpy(row.name, name, sizeof row.name - 1);
        row.nameFrom = "function";
    }
    if (layout.remoteScoreFn)
        row.score = static_cast<int32_t>(Call1(layout.remoteScoreFn, pool, id));
    if (layout.remotePingFn)
        row.ping = static_cast<int32_t>(Call1(layout.remotePingFn, pool, id));
    // Unlike the score and ping functions, this one is called on an object that the player's info
    // points to, not on the pool.
    if (layout.remoteColorFn)
        row.color = Call0(layout.remoteColorFn, ReadU32(info + layout.colorSourceOffset));
    return true;
}

// Follows three pointers: client base to net game, to pools, to player pool. Each is checked
// before the next read, and a broken link leaves pool at 0, which the last test turns into false.
bool FindPlayerPool(const PlayerPoolLayout& layout, uintptr_t& pool)
{
    uintptr_t netGame = 0, pools = 0;
    const bool read = Guarded([&] {
        netGame = ReadU32(probeFindings.clientBase + layout.netGameSlot);
        pools = IsReadablePointer(netGame) ? ReadU32(netGame + layout.poolsOffset) : 0;
        pool = IsReadablePointer(pools) ? ReadU32(pools + layout.playerPoolOffset) : 0;
    });
    return read && IsReadablePointer(pool);
}

}  // namespace

void RecordPoolPlayers()
{
    const PlayerPoolLayout* layout = GetPoolLayoutOf(probeFindings.build);
    uintptr_t pool = 0;
    if (layout == nullptr || !FindPlayerPool(*layout, pool)) {
        RecordSimEvent("probe_players", EventFields().Int("count", 0).Bool("pool_found", false));
        return;
    }
    int count = 0, faults = 0;
    ProbeRow row;
    bool haveRow = false;
    // The local player has a guard of its own, so a fault here still lets the remote slots be
    // read. It is counted in faults but gets no event of its own.
    if (!Guarded([&] { haveRow = ReadLocalRow(*layout, pool, row); }))
        ++faults;
    else if (haveRow)
        RecordRow(row), ++count;
    for (int32_t id = 0; id < static_cast<int32_t>(playerSlotCount); ++id) {
        // Cleared for each slot, since an empty slot does not set it and would otherwise record
        // the previous player's row again.
        haveRow = false;
        const bool completed = Guarded([&] {
            // Both tables have 4-byte entries, so id 3 is found 12 bytes in. The slot must be in
            // use and its pointer readable before the row is read.
            const uintptr_t info = ReadU32(pool + layout->remoteTableOffset + 4 * id);
            if (ReadU32(pool + layout->slotInUseOffset + 4 * id) != 0 && IsReadablePointer(info))
                haveRow = ReadRemoteRow(*layout, pool, info, id, row);
        });
        // The guard covers one slot, so a fault costs that player's row and the loop continues
        // with the next id.
        if (!completed)
            RecordSimEvent("probe_player_fault", EventFields().Int("id", id)), ++faults;
        else if (haveRow)
            RecordRow(row), ++count;
    }
    RecordSimEvent("probe_players", EventFields().Int("count", count).Int("faults", faults)
                                        .Bool("pool_found", true));
}

void SendClickPlayerThroughClient(int32_t id)
{
    const PlayerPoolLayout* layout = GetPoolLayoutOf(probeFindings.build);
    bool sent = false;
    const bool completed = Guarded([&] {
        // This leaves the lambda, not the function: the event is still recorded, with sent false
        // and fault false.
        if (!probeFindings.bitStreamCallsFound || layout == nullptr)
            return;
        const uintptr_t netGame = ReadU32(probeFindings.clientBase + layout->netGameSlot);
        const uintptr_t netInterface = ReadU32(netGame + probeFindings.netInterfaceOffset);
        // The first word of the interface object points to its function table, and the send
        // function is taken from offset 0x64 in it.
        const uintptr_t send = ReadU32(ReadU32(netInterface) + 0x64);
        alignas(8) uint8_t stream[320] = {};
        // Just the low 16 bits are sent, so 65537 would go out as 1.
        const uint32_t idBits = static_cast<uint32_t>(id) & 0xFFFF;
        const uint8_t zero = 0;
        const int32_t request = 23;
        reinterpret_cast<Getter0>(probeFindings.bitStreamInit)(reinterpret_cast<uintptr_t>(stream));
        // The stream must be initialised before these writes. They add 16 bits for the id and 8
        // zero bits, 24 in total.
        reinterpret_cast<WriteBitsFn>(probeFindings.bitStreamWrite)(stream, &idBits, 16, 1);
        reinterpret_cast<WriteBitsFn>(probeFindings.bitStreamWrite)(stream, &zero, 8, 1);
        reinterpret_cast<SendFn>(send)(netInterface, &request, stream, 1, 9, 0, 0);
        // The stream is released after the send call has returned, since that call reads from it.
        reinterpret_cast<Getter0>(probeFindings.bitStreamFree)(reinterpret_cast<uintptr_t>(stream));
        // Set last, so sent is true only if every client call before it returned without a fault.
        sent = true;
    });
    RecordSimEvent("probe_send", EventFields().Int("id", id).Bool("sent", sent)
                                     .Bool("fault", !completed));
}

void SetClientCursorThroughBook(bool show)
{
    const ClientAddressBook* book = GetAddressBook(probeFindings.build);
    const bool completed = Guarded([&] {
        if (book == nullptr)
            return;
        const uintptr_t game = ReadU32(probeFindings.clientBase + book->gameObjectSlot);
        // Showing passes 2 and 0, hiding passes 0 and 1. The second function is called only when
        // showing.
        reinterpret_cast<Call2>(Fn(book->cursorModeFn))(game, show ? 2 : 0, show ? 0 : 1);
        if (show)
            Call0(book->cursorApplyFn, ReadU32(probeFindings.clientBase + book->gameObjectSlot));
    });
    RecordSimEvent("probe_cursor", EventFields().Bool("show", show).Bool("fault", !completed));
}

void CloseClientScoreboardThroughBook()
{
    const ClientAddressBook* book = GetAddressBook(probeFindings.build);
    // Worked out before the guarded part, so a build without this function is recorded as not
    // available, with no fault.
    const bool available = book != nullptr && book->closeScoreboardFn != 0;
    const bool completed = Guarded([&] {
        if (available)
            Call1(book->closeScoreboardFn,
                  ReadU32(probeFindings.clientBase + book->scoreboardObjectSlot), 1);
    });
    RecordSimEvent("probe_close", EventFields().Bool("available", available).Bool("fault", !completed));
}

void RecordScoreboardRequested()
{
    const ClientAddressBook* book = GetAddressBook(probeFindings.build);
    uint32_t field = 0;
    const bool completed = Guarded([&] {
        if (book != nullptr)
            field = ReadU32(ReadU32(probeFindings.clientBase + book->scoreboardObjectSlot));
    });
    RecordSimEvent("probe_shown", EventFields().Int("field", field).Bool("fault", !completed));
}

void RecordServerName()
{
    const PlayerPoolLayout* layout = GetPoolLayoutOf(probeFindings.build);
    // One byte larger than what is read and zeroed beforehand, so the text ends within the array
    // even if the client's bytes hold no zero.
    char name[700] = {};
    const bool completed = Guarded([&] {
        if (layout != nullptr)
            ReadBytes(ReadU32(probeFindings.clientBase + layout->netGameSlot) + serverNameOffset,
                      name, sizeof name - 1);
    });
    RecordSimEvent("probe_server", EventFields().Str("name", name).Bool("fault", !completed));
}

// False also covers a client whose input object does not exist yet, so the caller can simply try
// again later. A fault during the call gives false too, because registered is set after it.
bool RegisterProbeCommand(void (*handler)(const char* parameters))
{
    const ClientAddressBook* book = GetAddressBook(probeFindings.build);
    bool registered = false;
    Guarded([&] {
        if (book == nullptr)
            return;
        const uintptr_t input = ReadU32(probeFindings.clientBase + book->inputObjectSlot);
        if (input == 0)
            return;
        reinterpret_cast<AddCommandFn>(Fn(book->addCommandFn))(input, "probe", handler);
        registered = true;
    });
    return registered;
}

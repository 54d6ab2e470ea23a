/*
 * Drives the client's network-game and scoreboard objects through addresses stored earlier in the
 * client record. Both network requests check those addresses, follow the slot in samp.dll to the
 * network-game object and make their calls inside Guarded, answering true only if the last step
 * was reached without a fault. Closing the list instead uses the object remembered from the
 * scoreboard routine's latest call, so it does nothing before the first such call.
 */
#include "client/client_requests.h"

#include "client/client_method.h"
#include "client/client_operations.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"

#include <cstring>

namespace {

#define CLIENT_METHOD __attribute__((thiscall))
using BitStreamFn = void(CLIENT_METHOD*)(void* stream);
using WriteBitsFn = void(CLIENT_METHOD*)(void* stream, const void* data, int bitCount, int rightAligned);
using SendRequestFn = int(CLIENT_METHOD*)(void* netInterface, int* requestId, void* stream, int priority,
                                          int reliability, int channel, int shiftTimestamp);
using CloseListFn = void(CLIENT_METHOD*)(void* scoreboard, int hide);

// The client's constructor builds its stream in a stack buffer of this size, so the buffer must
// not be smaller than the client's own object.
constexpr uint32_t bitStreamSize = 320;
constexpr uint32_t sendRequestEntry = 0x64;  // entry 25 of the interface's function table

// Builds 2 and 4, like the unknown build 0, answer false and take the field-clearing path in
// CloseClientScoreboard.
bool HasCloseMethod(ClientBuild build) { return build == 1 || build == 3 || build == 5 || build == 6; }

// Unguarded: runs inside the caller's guard. The request in a stream of the client's own kind.
bool SendThroughInterface(const BitStreamCalls& calls, uintptr_t netInterface, int32_t id)
{
    const uintptr_t functionTable = ReadU32(netInterface);
    if (!IsReadablePointer(functionTable))
        return false;
    const uintptr_t send = ReadU32(functionTable + sendRequestEntry);
    if (send == 0)
        return false;
    alignas(8) uint8_t stream[bitStreamSize];
    std::memset(stream, 0, sizeof stream);
    reinterpret_cast<BitStreamFn>(calls.bitStreamInit)(stream);
    // The stream reads its bits from memory, low byte first: id 500 (0x01F4) is stored as F4 01 00
    // 00, so the first 16 bits hold the whole id.
    const uint32_t playerId = static_cast<uint32_t>(id) & 0xFFFF;
    const uint8_t zero = 0;
    reinterpret_cast<WriteBitsFn>(calls.bitStreamWriteBits)(stream, &playerId, 16, 1);
    reinterpret_cast<WriteBitsFn>(calls.bitStreamWriteBits)(stream, &zero, 8, 1);
    // The interface takes the request number by address, so the constant needs a variable that
    // lives through the call.
    int requestId = ClickPlayerRequestId;
    reinterpret_cast<SendRequestFn>(send)(reinterpret_cast<void*>(netInterface), &requestId, stream, 1, 9, 0, 0);
    reinterpret_cast<BitStreamFn>(calls.bitStreamFree)(stream);
    // Means the request was handed over; the number returned by the send call is not examined.
    return true;
}

}  // namespace

bool RequestScoresAndPings(const ClientModule& client)
{
    if (client.base == 0 || client.pool == nullptr || client.refreshCall == 0)
        return false;
    const uintptr_t refresh = client.refreshCall, netGameSlot = client.base + client.pool->netGameSlot;
    bool called = false;
    const bool completed = Guarded([&] {
        const uintptr_t netGame = ReadU32(netGameSlot);
        if (!IsReadablePointer(netGame))
            return;
        CallClientFunction(refresh, netGame);
        called = true;
    });
    return completed && called;
}

bool SendClickPlayer(const ClientModule& client, int32_t id)
{
    // A negative id must stop here: the 16-bit mask applied later would turn -1 into 65535, a
    // valid-looking id.
    if (!client.bitStream.rpcCallsFound || client.base == 0 || id < 0 || client.pool == nullptr)
        return false;
    const BitStreamCalls calls = client.bitStream;
    const uintptr_t netGameSlot = client.base + client.pool->netGameSlot;
    bool sent = false;
    const bool completed = Guarded([&] {
        const uintptr_t netGame = ReadU32(netGameSlot);
        if (!IsReadablePointer(netGame))
            return;
        const uintptr_t netInterface = ReadU32(netGame + calls.netInterfaceOffset);
        if (IsReadablePointer(netInterface))
            sent = SendThroughInterface(calls, netInterface, id);
    });
    return completed && sent;
}

void CloseClientScoreboard(const ClientModule& client)
{
    void* scoreboard = client.scoreboardObject;
    if (scoreboard == nullptr)
        return;
    if (HasCloseMethod(client.build) && client.base != 0 && client.book != nullptr) {
        const uintptr_t close = client.base + client.book->closeScoreboardFn;
        Guarded([&] { reinterpret_cast<CloseListFn>(close)(scoreboard, 1); });
    } else {
        // Builds without a close method: clear the field the client tests for "list shown".
        Guarded([&] { WriteU32(reinterpret_cast<uintptr_t>(scoreboard), 0); });
        // Clearing the field does not touch the cursor, so it is hidden separately. This call has
        // its own guard and runs even if the write above faulted.
        SetClientCursor(client, false);
    }
}

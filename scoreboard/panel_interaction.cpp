#include "scoreboard/panel_interaction.h"

#include "client/address_book.h"
#include "client/client_operations.h"
#include "client/scoreboard_routine.h"
#include "core/fault_guard.h"
#include "core/lifecycle.h"
#include "game/game_memory.h"
#include "game/game_window_proc.h"
#include "render/single_precision.h"
#include "scoreboard/panel_state.h"

#include <windows.h>

#include <cstring>

int32_t lastClickedId = noPlayerId;
uint32_t lastClickTick;
bool wasLeftDown;

namespace {

#define CLIENT_METHOD __attribute__((thiscall))
using BitStreamFn = void(CLIENT_METHOD*)(void* stream);
using WriteBitsFn = void(CLIENT_METHOD*)(void* stream, const void* data, int bitCount, int rightAligned);
using SendRequestFn = int(CLIENT_METHOD*)(void* netInterface, int* requestId, void* stream, int priority,
                                          int reliability, int channel, int shiftTimestamp);
using CloseListFn = void(CLIENT_METHOD*)(void* scoreboard, int hide);

constexpr uint32_t bitStreamSize = 320;
constexpr uint32_t sendRequestEntry = 0x64;  // entry 25 of the interface's function table

bool HasCloseMethod(ClientBuild build) { return build == 1 || build == 3 || build == 5 || build == 6; }

}  // namespace

MouseSample SampleMouse()
{
    POINT cursor{};
    GetCursorPos(&cursor);
    if (HWND window = HookedGameWindow())
        ScreenToClient(window, &cursor);
    const bool down = (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
    MouseSample sample{static_cast<float>(cursor.x), static_cast<float>(cursor.y), down && !wasLeftDown};
    wasLeftDown = down;
    return sample;
}

RowClickResult HandleRowClick(const MouseSample& mouse, const PlayerRow& row, float tableX, float innerWidth,
                              float rowTop, float rowHeight, uint32_t now, uint32_t doubleClickTime)
{
    if (!mouse.press || row.id < 0)
        return RowClickResult::None;
    // Bounds rounded to float: the x87 unit would otherwise compare against wider values and
    // miss a press exactly on an edge.
    const float left = RoundToSingle(tableX + 1.0f), right = RoundToSingle(tableX + innerWidth - 1.0f);
    const float bottom = RoundToSingle(rowTop + rowHeight);
    if (mouse.x < left || mouse.x > right || mouse.y < rowTop || mouse.y > bottom)
        return RowClickResult::None;

    if (lastClickedId == row.id && now - lastClickTick < doubleClickTime) {
        SendClickPlayer(row.id);
        CloseClientScoreboard();
        lastClickedId = noPlayerId;
        return RowClickResult::DoubleClicked;
    }
    selectedId = lastClickedId = row.id;
    lastClickTick = now;
    return RowClickResult::Selected;
}

bool SendClickPlayer(int32_t id)
{
    const PlayerPoolLayout* layout = GetPoolLayoutOf(activeBuild);
    if (!bitStreamCalls.rpcCallsFound || sampBase == nullptr || id < 0 || layout == nullptr)
        return false;
    const uintptr_t base = reinterpret_cast<uintptr_t>(sampBase);
    bool sent = false;
    bool completed = Guarded([&] {
        const uintptr_t netGame = ReadU32(base + layout->netGameSlot);
        if (!IsReadablePointer(netGame))
            return;
        const uintptr_t netInterface = ReadU32(netGame + bitStreamCalls.netInterfaceOffset);
        if (!IsReadablePointer(netInterface))
            return;
        const uintptr_t functionTable = ReadU32(netInterface);
        if (!IsReadablePointer(functionTable))
            return;
        const uintptr_t send = ReadU32(functionTable + sendRequestEntry);
        if (send == 0)
            return;

        alignas(8) uint8_t stream[bitStreamSize];
        std::memset(stream, 0, sizeof stream);
        reinterpret_cast<BitStreamFn>(bitStreamCalls.bitStreamInit)(stream);
        const uint32_t playerId = static_cast<uint32_t>(id) & 0xFFFF;
        const uint8_t zero = 0;
        reinterpret_cast<WriteBitsFn>(bitStreamCalls.bitStreamWriteBits)(stream, &playerId, 16, 1);
        reinterpret_cast<WriteBitsFn>(bitStreamCalls.bitStreamWriteBits)(stream, &zero, 8, 1);
        int requestId = ClickPlayerRequestId;
        reinterpret_cast<SendRequestFn>(send)(reinterpret_cast<void*>(netInterface), &requestId, stream, 1, 9, 0, 0);
        reinterpret_cast<BitStreamFn>(bitStreamCalls.bitStreamFree)(stream);
        sent = true;
    });
    return completed && sent;
}

void CloseClientScoreboard()
{
    void* scoreboard = clientScoreboardObject;
    if (scoreboard != nullptr) {
        const ClientAddressBook* book = GetAddressBook(activeBuild);
        if (HasCloseMethod(activeBuild) && sampBase != nullptr && book != nullptr) {
            const uintptr_t close = reinterpret_cast<uintptr_t>(sampBase) + book->closeScoreboardFn;
            Guarded([&] { reinterpret_cast<CloseListFn>(close)(scoreboard, 1); });
        } else {
            // Builds without a close method: clear the field the client tests for "list shown".
            Guarded([&] { WriteU32(reinterpret_cast<uintptr_t>(scoreboard), 0); });
            SetClientCursor(false);
        }
    }
    lastClickedId = noPlayerId;
}

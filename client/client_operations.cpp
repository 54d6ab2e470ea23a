/*
 * Works on the client by reading an object pointer from a fixed slot in samp.dll, then calling a
 * member function on that object or reading its first field. Each operation gets its offsets
 * through BookOf and does its reads and calls inside one Guarded block. Where a result is
 * returned, a flag set in the block is combined with Guarded's own answer, so a missing object and
 * a fault both come out as false.
 */
#include "client/client_operations.h"

#include "client/address_book.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"

#include <windows.h>

namespace {

// The client's member functions (thiscall: object in ECX, the callee pops its arguments).
using AddCommandFn = void(__attribute__((thiscall)) *)(void* input, const char* name, ClientCommandHandler);
using CursorModeFn = void(__attribute__((thiscall)) *)(void* game, int32_t mode, int32_t hideAtOnce);
using CursorApplyFn = void(__attribute__((thiscall)) *)(void* game);

// Cursor modes of the client: shown with the game's mouse look off, and hidden.
constexpr int32_t cursorShown = 2, cursorHidden = 0;

// Null for a client that is not loaded as well as for an unknown build, so callers need a single
// test before using any offset.
const ClientAddressBook* BookOf(const ClientModule& client)
{
    return client.base != 0 ? client.book : nullptr;
}

template <class Fn>
Fn ClientFunction(const ClientModule& client, uint32_t offset)
{
    return reinterpret_cast<Fn>(client.base + offset);
}

// Reads the slot afresh for each use, since the client may create the object later. The read can
// fault, so it belongs inside Guarded.
void* ReadClientObject(const ClientModule& client, uint32_t slotOffset)
{
    return reinterpret_cast<void*>(ReadU32(client.base + slotOffset));
}

}  // namespace

bool RegisterClientCommand(const ClientModule& client, const char* name, ClientCommandHandler handler)
{
    const ClientAddressBook* book = BookOf(client);
    if (book == nullptr)
        return false;
    bool registered = false;
    const bool completed = Guarded([&] {
        void* input = ReadClientObject(client, book->inputObjectSlot);
        if (input == nullptr)
            return;  // the client has not created its input yet
        ClientFunction<AddCommandFn>(client, book->addCommandFn)(input, name, handler);
        // Reached only once the client's call has returned; a fault inside it leaves the flag
        // false.
        registered = true;
    });
    return completed && registered;
}

void SetClientCursor(const ClientModule& client, bool show)
{
    const ClientAddressBook* book = BookOf(client);
    if (book == nullptr)
        return;
    Guarded([&] {
        void* game = ReadClientObject(client, book->gameObjectSlot);
        if (game == nullptr)
            return;
        if (!show) {
            ClientFunction<CursorModeFn>(client, book->cursorModeFn)(game, cursorHidden, 1);
            return;
        }
        ClientFunction<CursorModeFn>(client, book->cursorModeFn)(game, cursorShown, 0);
        ClientFunction<CursorApplyFn>(client, book->cursorApplyFn)(ReadClientObject(client, book->gameObjectSlot));
    });
}

bool IsClientScoreboardShown(const ClientModule& client)
{
    const ClientAddressBook* book = BookOf(client);
    if (book == nullptr)
        return false;
    bool shown = false;
    const bool completed = Guarded([&] {
        const uintptr_t scoreboard = ReadU32(client.base + book->scoreboardObjectSlot);
        // The object's first word is the client's "list shown" field, the same one
        // CloseClientScoreboard clears. The null test comes first so that address 0 is not read.
        shown = scoreboard != 0 && ReadU32(scoreboard) != 0;
    });
    return completed && shown;
}

/*
 * Finds the server name inside the network-game object and copies it byte by byte under the fault
 * guard, filtering as it goes.
 */
#include "client/address_book.h"
#include "client/client_operations.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"

namespace {

constexpr uint32_t maxSourceLength = 256;
constexpr uint32_t maxCopied = serverNameBufferSize - 1;

// Servers colour their names with {RRGGBB} codes; the header shows the plain text, so whatever
// stands between braces is dropped, braces included.
void CopyWithoutBraces(uintptr_t source, char* out)
{
    bool insideBraces = false;
    uint32_t written = 0;
    // The 256 limit counts source characters, dropped ones included, so a name full of colour
    // codes yields less text.
    for (uint32_t i = 0; i < maxSourceLength && written < maxCopied; ++i) {
        const char c = static_cast<char>(ReadByte(source + i));
        if (c == '\0')
            break;
        // Braces do not nest: "a{b{c}d}e" becomes "ade", because the first closing brace ends the
        // skipping. An opening brace without a partner drops the rest of the name.
        if (c == '{')
            insideBraces = true;
        else if (c == '}')
            insideBraces = false;
        else if (!insideBraces)
            out[written++] = c;
    }
    out[written] = '\0';
}

}  // namespace

bool ReadServerName(const ClientModule& client, char* out)
{
    const PlayerPoolLayout* layout = client.base != 0 ? client.pool : nullptr;
    if (layout == nullptr)
        return false;
    bool copied = false;
    const bool completed = Guarded([&] {
        const uintptr_t netGame = ReadU32(client.base + layout->netGameSlot);
        if (netGame == 0)
            return;
        CopyWithoutBraces(netGame + serverNameOffset, out);
        copied = true;
    });
    return completed && copied;
}

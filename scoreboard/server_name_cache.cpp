/*
 * Keeps the server name as wide text in static storage, so calls between two reads only copy it.
 */
#include "scoreboard/server_name_cache.h"

#include "client/client_operations.h"
#include "core/ansi_chars.h"
#include "core/wide_chars.h"

#include <cstring>

namespace {

wchar_t cachedServerName[serverNameBufferSize];
uint32_t lastServerNameRead;  // GetTickCount of the last read; 0 = never

void RefreshServerName()
{
    // Cleared first, so a failed read leaves an empty name instead of the previous one.
    cachedServerName[0] = L'\0';
    if (loadedClient.base == 0 || loadedClient.pool == nullptr)
        return;
    char name[serverNameBufferSize];
    std::memset(name, 0, sizeof name);
    if (ReadServerName(loadedClient, name)) {
        name[serverNameBufferSize - 1] = '\0';
        WidenAnsiText(name, cachedServerName, serverNameBufferSize);
    }
}

}  // namespace

void CopyCachedServerName(wchar_t* out, uint32_t count, uint32_t now)
{
    // The unsigned difference survives the tick wrap: from 0xFFFFFF00 to 0x100 is 512 ms, not yet
    // due.
    if (lastServerNameRead == 0 || now - lastServerNameRead >= serverNameRefreshMs) {
        // Stamped whatever the read brings, so a failed one also waits out the interval.
        lastServerNameRead = now;
        RefreshServerName();
    }
    CopyWideText(out, static_cast<int32_t>(count), cachedServerName);
}

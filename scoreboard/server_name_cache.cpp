/*
 * Keeps one copy of the server name and hands it out on every call, going back to the client only
 * when the copy is too old.
 */
#include "scoreboard/server_name_cache.h"

#include "client/client_operations.h"

#include <cstring>

namespace {

char cachedServerName[serverNameBufferSize];
uint32_t lastServerNameRead;  // GetTickCount of the last read; 0 = never

void RefreshServerName()
{
    cachedServerName[0] = '\0';
    if (loadedClient.base == 0 || loadedClient.pool == nullptr)
        return;
    char name[serverNameBufferSize];
    std::memset(name, 0, sizeof name);
    if (ReadServerName(loadedClient, name))
        std::memcpy(cachedServerName, name, sizeof name);
    cachedServerName[serverNameBufferSize - 1] = '\0';
}

}  // namespace

void CopyCachedServerName(char* out, uint32_t size, uint32_t now)
{
    // The tick is stored before the read, so a failed read also waits the full 2000 ms, with an
    // empty name until then.
    if (lastServerNameRead == 0 || now - lastServerNameRead >= serverNameRefreshMs) {
        lastServerNameRead = now;
        RefreshServerName();
    }
    std::strncpy(out, cachedServerName, size - 1);
    out[size - 1] = '\0';
}

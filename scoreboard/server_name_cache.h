// The server name for the panel title, read from the client at most every 2 s.
#pragma once

#include <cstdint>

constexpr uint32_t serverNameRefreshMs = 2000;

// Refreshes the cache when it is due at tick `now` (never read, or 2000 ms or more since the last
// read) and copies it into out (size bytes). An empty result means the name could not be read.
void CopyCachedServerName(char* out, uint32_t size, uint32_t now);

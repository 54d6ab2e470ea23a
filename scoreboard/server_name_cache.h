// The server name for the panel title, read from the client at most every 2 s and widened from the
// ANSI code page at each read, so that no frame converts it.
#pragma once

#include <cstdint>

constexpr uint32_t serverNameRefreshMs = 2000;

// Refreshes the cache when it is due at tick `now` (never read, or 2000 ms or more since the last
// read) and copies it into out (count UTF-16 units). An empty result means the name could not be
// read.
void CopyCachedServerName(wchar_t* out, uint32_t count, uint32_t now);

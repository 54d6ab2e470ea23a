#include "sim/host/game_clock.h"

#include "sim/common/event_sink.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

bool redirected;
bool stopped;
DWORD stoppedAt;
DWORD heldMs;           // total time the clock stood still, taken off every later reading
DWORD forwardedMs;      // total time it was moved ahead
DWORD baseTick;         // the real GetTickCount when it was redirected
LARGE_INTEGER baseCounter, counterFrequency;

// The real clock from the performance counter, so that nothing calls the overwritten entry.
DWORD RealTickCount()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return baseTick + static_cast<DWORD>((now.QuadPart - baseCounter.QuadPart) * 1000 / counterFrequency.QuadPart);
}

DWORD WINAPI GameTickCount() { return stopped ? stoppedAt : RealTickCount() - heldMs + forwardedMs; }

// GetTickCount's entry, as every module's import resolves it, becomes a jump to GameTickCount.
bool RedirectTickCount()
{
    auto* entry = reinterpret_cast<uint8_t*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount"));
    DWORD protection = 0;
    if (entry == nullptr || !VirtualProtect(entry, 5, PAGE_EXECUTE_READWRITE, &protection))
        return false;
    QueryPerformanceFrequency(&counterFrequency);
    QueryPerformanceCounter(&baseCounter);
    baseTick = GetTickCount();
    const auto displacement = static_cast<int32_t>(reinterpret_cast<uintptr_t>(&GameTickCount) -
                                                   (reinterpret_cast<uintptr_t>(entry) + 5));
    entry[0] = 0xE9;
    memcpy(entry + 1, &displacement, sizeof displacement);
    FlushInstructionCache(GetCurrentProcess(), entry, 5);
    VirtualProtect(entry, 5, protection, &protection);
    return true;
}

}  // namespace

bool StopGameClock()
{
    if (!redirected && !(redirected = RedirectTickCount()))
        return false;
    if (!stopped) {
        stoppedAt = GameTickCount();
        stopped = true;
    }
    RecordSimEvent("clock", EventFields().Bool("stopped", true).Int("tick", stoppedAt));
    return true;
}

bool RunGameClock()
{
    if (stopped) {
        stopped = false;
        heldMs = RealTickCount() + forwardedMs - stoppedAt;
    }
    RecordSimEvent("clock", EventFields().Bool("stopped", false).Int("tick", redirected ? GameTickCount() : GetTickCount()));
    return true;
}

bool ForwardGameClock(uint32_t ms)
{
    if (!redirected && !(redirected = RedirectTickCount()))
        return false;
    forwardedMs += ms;
    if (stopped)
        stoppedAt += ms;
    RecordSimEvent("clock", EventFields().Bool("stopped", stopped).Int("tick", GameTickCount()).Int("forward", ms));
    return true;
}

uint32_t ForwardedGameClockMs() { return forwardedMs; }

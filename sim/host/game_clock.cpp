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

// The stepped performance counter (`clock counter-step`): the value QueryPerformanceCounter gives,
// moved by `counterStep` at every frame's start.
bool counterStepped;
int64_t steppedCounter, counterStep;

using NtQueryPerformanceCounterFunction = LONG(WINAPI*)(LARGE_INTEGER*, LARGE_INTEGER*);

// Overwrites `entry` with a jump to `target`, as a patch at a function's first bytes does.
bool JumpFrom(void* entry, const void* target)
{
    auto* bytes = static_cast<uint8_t*>(entry);
    DWORD protection = 0;
    if (bytes == nullptr || !VirtualProtect(bytes, 5, PAGE_EXECUTE_READWRITE, &protection))
        return false;
    const auto displacement =
        static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) - (reinterpret_cast<uintptr_t>(bytes) + 5));
    bytes[0] = 0xE9;
    memcpy(bytes + 1, &displacement, sizeof displacement);
    FlushInstructionCache(GetCurrentProcess(), bytes, 5);
    VirtualProtect(bytes, 5, protection, &protection);
    return true;
}

// The real clock from the performance counter, so that nothing calls the overwritten entry.
DWORD RealTickCount()
{
    return baseTick + static_cast<DWORD>((ReadRealPerformanceCounter() - baseCounter.QuadPart) * 1000 /
                                         counterFrequency.QuadPart);
}

DWORD WINAPI GameTickCount() { return stopped ? stoppedAt : RealTickCount() - heldMs + forwardedMs; }

// GetTickCount's entry, as every module's import resolves it, becomes a jump to GameTickCount.
bool RedirectTickCount()
{
    QueryPerformanceFrequency(&counterFrequency);
    baseCounter.QuadPart = ReadRealPerformanceCounter();
    baseTick = GetTickCount();
    return JumpFrom(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount")),
                    reinterpret_cast<const void*>(&GameTickCount));
}

BOOL WINAPI GamePerformanceCounter(LARGE_INTEGER* counter)
{
    counter->QuadPart = steppedCounter;
    return TRUE;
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

int64_t ReadRealPerformanceCounter()
{
    // ntdll's own system call, which the entry a `clock counter-step` overwrites does not lead to.
    static const auto query = reinterpret_cast<NtQueryPerformanceCounterFunction>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryPerformanceCounter"));
    LARGE_INTEGER now = {};
    if (query != nullptr)
        query(&now, nullptr);
    else
        QueryPerformanceCounter(&now);
    return now.QuadPart;
}

bool StepPerformanceCounter(uint32_t ms)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    if (!counterStepped) {
        steppedCounter = ReadRealPerformanceCounter();
        // Every module's import of QueryPerformanceCounter resolves to this entry (kernel32's
        // forwards to ntdll's RtlQueryPerformanceCounter).
        counterStepped = JumpFrom(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryPerformanceCounter")),
            reinterpret_cast<const void*>(&GamePerformanceCounter));
        if (!counterStepped)
            return false;
    }
    counterStep = frequency.QuadPart * ms / 1000;
    RecordSimEvent("clock", EventFields().Int("counter_step_ms", ms));
    return true;
}

void AdvanceSteppedPerformanceCounter()
{
    if (counterStepped)
        steppedCounter += counterStep;
}

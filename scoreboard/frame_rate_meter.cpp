/*
 * Derives a frame rate from the times of recent calls. Each call stores the counter value in a
 * ring, drops samples older than a second, then answers -1, an extrapolated rate or the plain
 * sample count, depending on how long the window has been running. Computed rates are reused for a
 * short while, so the number holds steady between refreshes.
 */
#include "scoreboard/frame_rate_meter.h"

#include <windows.h>

namespace {

FrameRateMeter frameRateMeter;

int64_t QueryCounterFrequency()
{
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}

int64_t QueryCounter()
{
    LARGE_INTEGER counter;
    return QueryPerformanceCounter(&counter) ? counter.QuadPart : 0;
}

const PerformanceClock performanceClock = {QueryCounterFrequency, QueryCounter};

constexpr int32_t highestRate = 999;

int32_t ClampRate(double rate)
{
    // Also catches an infinite rate when a tiny frequency leaves no elapsed ticks.
    if (!(rate >= 0.0))
        return 0;
    // The limit is applied before the cast, since converting a double beyond the range of int32_t
    // is undefined.
    return rate >= highestRate ? highestRate : static_cast<int32_t>(rate);
}

void RestartWindow(FrameRateMeter& meter, int64_t now)
{
    meter.windowStart = now;
    meter.head = 0;
    meter.count = 0;
    // Zero makes IsResultFresh fail, so a rate from before the restart is not reused.
    meter.lastUpdate = 0;
    meter.lastResult = -1;
}

void StoreSample(FrameRateMeter& meter, int64_t now)
{
    if (meter.count < frameRateRingSize) {
        meter.ring[(meter.head + meter.count) % frameRateRingSize] = now;
        ++meter.count;
    } else {
        // When full, the oldest sample gives way and head moves on, keeping the ring in time
        // order. The 1024 slots exceed the highest rate of 999, so the lost sample cannot change
        // the result.
        meter.ring[meter.head] = now;
        meter.head = (meter.head + 1) % frameRateRingSize;
    }
}

// Samples exactly one second old stay in the window.
void DropOldSamples(FrameRateMeter& meter, int64_t now)
{
    // Samples are in time order, so the first one young enough ends the search.
    while (meter.count > 0 && meter.ring[meter.head] < now - meter.frequency) {
        meter.head = (meter.head + 1) % frameRateRingSize;
        --meter.count;
    }
}

bool IsResultFresh(const FrameRateMeter& meter, int64_t now, int64_t maxAge)
{
    return meter.lastUpdate != 0 && now - meter.lastUpdate < maxAge;
}

}  // namespace

int32_t SampleFrameRate() { return SampleFrameRateWith(frameRateMeter, performanceClock); }

void ResetFrameRateMeter() { ResetFrameRateMeter(frameRateMeter); }

void ResetFrameRateMeter(FrameRateMeter& meter)
{
    meter.head = 0;
    meter.count = 0;
    meter.windowStart = 0;
    meter.lastSample = 0;
    meter.lastUpdate = 0;
    meter.lastResult = -1;
    meter.started = false;
}

int32_t SampleFrameRateWith(FrameRateMeter& meter, const PerformanceClock& clock)
{
    if (meter.frequency == 0) {
        int64_t frequency = clock.queryFrequency();
        // A failed query becomes 1, because 0 would mean not queried yet.
        meter.frequency = frequency > 0 ? frequency : 1;
    }
    const int64_t frequency = meter.frequency;
    const int64_t now = clock.queryCounter();

    // At 10,000,000 ticks per second, a gap above 15,000,000 ticks restarts the window.
    bool paused = meter.lastSample != 0 && now - meter.lastSample > (3 * frequency) / 2;
    if (!meter.started || paused)
        RestartWindow(meter, now);
    meter.started = true;
    meter.lastSample = now;

    StoreSample(meter, now);
    DropOldSamples(meter, now);

    const int64_t elapsed = now - meter.windowStart;
    if (elapsed < frequency / 4) {
        meter.lastResult = -1;
        return -1;
    }
    if (elapsed < frequency) {
        // Warming up: extrapolate the samples so far to a whole second, refreshed every 100 ms.
        if (IsResultFresh(meter, now, frequency / 10))
            return meter.lastResult;
        meter.lastUpdate = now;
        // For example, 31 samples in half a second give 31 * 2 = 62; the added 0.5 makes the
        // truncating cast round to nearest.
        meter.lastResult = ClampRate(static_cast<double>(meter.count) * static_cast<double>(frequency)
                                         / static_cast<double>(elapsed) + 0.5);
        return meter.lastResult;
    }
    if (IsResultFresh(meter, now, frequency / 4))
        return meter.lastResult;
    meter.lastUpdate = now;
    // The window now spans a full second, so the number of samples is the rate itself.
    meter.lastResult = meter.count > highestRate ? highestRate : meter.count;
    return meter.lastResult;
}

// Frames per second of the panel, counted from the calls made to the meter (one per drawn footer)
// with the performance counter.
#pragma once

#include <cstdint>

constexpr int32_t frameRateRingSize = 1024;

struct FrameRateMeter {
    int64_t frequency = 0;              // counter ticks per second; 0 = not queried yet
    int64_t ring[frameRateRingSize];    // counter values of recent calls, oldest at head
    int32_t head = 0;
    int32_t count = 0;                  // samples kept, 0..frameRateRingSize
    int64_t windowStart = 0;            // counter value at the last (re)start
    int64_t lastSample = 0;             // previous call; 0 = none
    int64_t lastUpdate = 0;             // last recomputation of the result; 0 = never
    int32_t lastResult = -1;            // what cached calls return; -1 = no value yet
    bool started = false;               // false until the first call after a reset
};

// Where the meter reads time: the performance counter, or a test's own counter.
struct PerformanceClock {
    int64_t (*queryFrequency)();
    int64_t (*queryCounter)();
};

// Records this frame and returns the rate, 0..999, or -1 while warming up (the first 250 ms
// after a (re)start). Starts afresh after a gap of more than 1.5 s between calls.
int32_t SampleFrameRate();
// Forgets every sample; the queried frequency is kept. Called on each frame the list is hidden.
void ResetFrameRateMeter();

// The same on a given meter and clock.
int32_t SampleFrameRateWith(FrameRateMeter& meter, const PerformanceClock& clock);
void ResetFrameRateMeter(FrameRateMeter& meter);

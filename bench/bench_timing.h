// Timing helpers of the benchmarks: wall-clock figures, best of several rounds.
#pragma once

#include <windows.h>

#include <algorithm>

inline double Seconds()
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Microseconds per call of fn: the best of five rounds of about `roundSeconds` each, since
// other processes share the machine.
template <class F>
double MicrosecondsPerCall(F&& fn, double roundSeconds = 0.1)
{
    fn();  // warm caches and pages
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        int calls = 0;
        double begin = Seconds(), elapsed = 0;
        do {
            fn();
            ++calls;
            elapsed = Seconds() - begin;
        } while (elapsed < roundSeconds);
        best = std::min(best, elapsed * 1e6 / calls);
    }
    return best;
}

// Makes the compiler assume the bytes at p are read, so that a copy into them is kept.
inline void KeepWritten(const void* p) { __asm__ volatile("" : : "r"(p) : "memory"); }

void BenchSnapshots();
void PrintRefreshSummary();
void BenchSort();
void ReserveGameVariables();
void BenchOverlay();
void PrintOverlaySummary();
void PrintAllocationSummary();
void BenchFilter();
void PrintFilterSummary();
void PrintFindSummary();
void PrintMenuSummary();
void PrintLeftTabSummary();
void BenchWatch();
void PrintWatchSummary();
void PrintLanguageSummary();

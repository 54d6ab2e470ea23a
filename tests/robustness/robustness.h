// Shared pieces of the robustness suite: the run's size (small inside `make test`, full for
// `make robustness`), a seeded generator so that any run can be repeated, and the figures each
// area adds to and the suite prints at the end.
#pragma once

#include <cstdint>
#include <string>

namespace robustness {

// --full on the command line or ROBUSTNESS_FULL=1 in the environment.
bool FullRun();
// The small count inside `make test`, the full one otherwise.
int Count(int small, int full);
// --seed=N or ROBUSTNESS_SEED; a fixed default so that two runs match.
uint32_t Seed();
void ParseArguments(int argc, char** argv);

// SplitMix-style generator: fast, no state beyond one word.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next();
    uint32_t Below(uint32_t bound) { return bound == 0 ? 0 : Next() % bound; }
    bool OneIn(uint32_t n) { return Below(n) == 0; }
    template <class T, size_t N>
    const T& Pick(const T (&table)[N]) { return table[Below(N)]; }

private:
    uint64_t state_;
};

// A generator of its own per area and case, derived from the run's seed.
Random RandomFor(const char* area);

// What one area of the suite went through.
struct AreaFigures {
    std::string name;
    int64_t cases = 0;
    int64_t faults = 0;   // exceptions raised inside the plug-in's guards and survived
    int64_t crashes = 0;  // game processes that ended in a crash
    int64_t leaked = 0;   // device references or objects left over
    uint64_t ms = 0;      // wall time spent in the area
};

// Adds the wall time from its creation to its end to an area.
class AreaClock {
public:
    explicit AreaClock(AreaFigures& area);
    ~AreaClock();

private:
    AreaFigures& area_;
    uint64_t start_;
};
AreaFigures& Area(const char* name);

// Exceptions raised in this process so far (access violations, foreign C++ throws, ...), counted
// by a first-chance handler that lets them go on to the plug-in's own guards.
int64_t ExceptionsSeen();
void InstallExceptionCounter();

// Prints the seed, one line per area and the totals, one figure a line.
void PrintFigures();

}  // namespace robustness

/*
 * Keeps the settings and tallies that the tests of one run share. The seed and the run size come
 * from the environment first and then from the command line, and each named generator is derived
 * from that seed. Tests look up their area's figures by name and add to them, a clock adds elapsed
 * time when it goes out of scope, and the printing step sums the areas at the end.
 */
#include "robustness.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace robustness {

namespace {

bool fullRequested;
// While this is false, Seed() reads the environment on each call, so it also works before
// ParseArguments has run.
bool seedGiven;
uint32_t seedValue = 20261217;
// Holds pointers so that references handed out by Area() stay valid when the vector grows.
std::vector<AreaFigures*> areas;
volatile LONG exceptionsSeen;

bool EnvironmentSays(const char* name, const char* value)
{
    char text[32] = {};
    return GetEnvironmentVariableA(name, text, sizeof text) != 0 && std::strcmp(text, value) == 0;
}

uint32_t SeedFromEnvironment()
{
    char text[32] = {};
    if (GetEnvironmentVariableA("ROBUSTNESS_SEED", text, sizeof text) == 0 || text[0] == '\0')
        return seedValue;
    // Base 0 takes the radix from the prefix: "0x10" gives 16, "010" gives 8.
    return static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
}

LONG CALLBACK CountException(EXCEPTION_POINTERS* pointers)
{
    switch (pointers->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_IN_PAGE_ERROR:
    case 0xE06D7363:  // a C++ throw of a module built with Microsoft's compiler
        // Interlocked because the handler runs on whichever thread raised the exception.
        InterlockedIncrement(&exceptionsSeen);
        break;
    default:
        break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void ParseArguments(int argc, char** argv)
{
    fullRequested = EnvironmentSays("ROBUSTNESS_FULL", "1");
    seedValue = SeedFromEnvironment();
    // Runs after the environment is read, so --seed= overrides ROBUSTNESS_SEED and the last one
    // given wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            fullRequested = true;
        else if (std::strncmp(argv[i], "--seed=", 7) == 0)
            seedValue = static_cast<uint32_t>(std::strtoul(argv[i] + 7, nullptr, 0));
    }
    seedGiven = true;
}

bool FullRun() { return fullRequested; }

int Count(int small, int full) { return fullRequested ? full : small; }

uint32_t Seed() { return seedGiven ? seedValue : SeedFromEnvironment(); }

uint32_t Random::Next()
{
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

Random RandomFor(const char* area)
{
    // Folds the name into the seed, so an area's sequence doesn't depend on which areas ran before
    // it: seed 1 and "a" give 1 * 131 + 97 = 228.
    uint64_t mix = Seed();
    for (const char* c = area; *c != '\0'; ++c)
        mix = mix * 131 + static_cast<unsigned char>(*c);
    return Random(mix);
}

AreaFigures& Area(const char* name)
{
    for (AreaFigures* area : areas)
        if (area->name == name)
            return *area;
    areas.push_back(new AreaFigures{name});
    return *areas.back();
}

AreaClock::AreaClock(AreaFigures& area) : area_(area), start_(GetTickCount64()) {}

AreaClock::~AreaClock() { area_.ms += GetTickCount64() - start_; }

int64_t ExceptionsSeen() { return exceptionsSeen; }

// The 1 puts the handler at the front of the list. Call it once: a second registration would count
// each exception twice.
void InstallExceptionCounter() { AddVectoredExceptionHandler(1, CountException); }

void PrintFigures()
{
    AreaFigures total;
    std::printf("seed: %u\n", Seed());
    std::printf("counts: %s\n", fullRequested ? "full" : "small");
    for (const AreaFigures* area : areas) {
        std::printf("%s cases run: %lld\n", area->name.c_str(), static_cast<long long>(area->cases));
        std::printf("%s faults contained: %lld\n", area->name.c_str(), static_cast<long long>(area->faults));
        std::printf("%s wall time: %.1f s\n", area->name.c_str(), static_cast<double>(area->ms) / 1000.0);
        total.cases += area->cases;
        total.faults += area->faults;
        total.crashes += area->crashes;
        total.leaked += area->leaked;
    }
    std::printf("cases run: %lld\n", static_cast<long long>(total.cases));
    std::printf("faults contained: %lld\n", static_cast<long long>(total.faults));
    std::printf("crashes: %lld\n", static_cast<long long>(total.crashes));
    std::printf("objects leaked: %lld\n", static_cast<long long>(total.leaked));
    std::fflush(stdout);
}

}  // namespace robustness

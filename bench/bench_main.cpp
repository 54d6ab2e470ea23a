// `make bench`: every figure in one process under Wine.
#include "bench_timing.h"

#include <cstdio>

int main()
{
    // The overlay figures need the game's variables at their addresses: claim them (after the
    // bench's window is made) before the libraries loaded later (Direct3D, fonts) map something
    // there.
    ReserveGameVariables();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    BenchSnapshots();
    BenchSort();
    BenchFilter();
    BenchWatch();
    BenchOverlay();
    std::printf("Summary\n");
    PrintOverlaySummary();
    PrintRefreshSummary();
    PrintAllocationSummary();
    PrintFilterSummary();
    PrintFindSummary();
    PrintMenuSummary();
    PrintLeftTabSummary();
    PrintWatchSummary();
    PrintLanguageSummary();
    return 0;
}

/*
 * Redirects selected pairs of call sites in the running game to assembly thunks and passes each
 * thunk's report to one callback. ChainResetSites stores the callback and then rewrites the sites;
 * from then on the thunks call NotifyResetSite whenever the game reaches them. The site tables,
 * thunk tables and slot tables all share the pair index, which is also the number the callback
 * receives.
 */
#include "sim/chain/reset_chain.h"

#include "sim/common/code_patch.h"

#include <windows.h>

extern "C" {
// Defined by reset_chain_thunks.S.
extern volatile uintptr_t simChainBeforeSlots[resetPairCount] __asm__("sim_chain_before_slots");
extern volatile uintptr_t simChainAfterSlots[resetPairCount] __asm__("sim_chain_after_slots");
extern const uintptr_t simChainBeforeThunks[resetPairCount] __asm__("sim_chain_before_thunks");
extern const uintptr_t simChainAfterThunks[resetPairCount] __asm__("sim_chain_after_thunks");
// Called by the thunks.
void NotifyResetSite(int site, int after) __asm__("sim_chain_notify");
}

namespace {

// Entry i here and entry i of afterSites form one pair, so reordering one table alone would
// mismatch the reports.
const uintptr_t beforeSites[resetPairCount] = {
    0x7F795B, 0x7F7A77, 0x7F817D, 0x7F831D, 0x7F8688, 0x7F87AA, 0x7F8B4A,
    0x7F8C60, 0x7F9213, 0x7F932F, 0x7F9706, 0x7F9A0C, 0x7F9B39};
const uintptr_t afterSites[resetPairCount] = {
    0x7F79E1, 0x7F7BAB, 0x7F8253, 0x7F83F3, 0x7F8714, 0x7F881B, 0x7F8BCA,
    0x7F8CDD, 0x7F9299, 0x7F9463, 0x7F97DB, 0x7F9A5F, 0x7F9B8C};

ResetSiteCallback siteCallback;

}  // namespace

void NotifyResetSite(int site, int after)
{
    if (siteCallback != nullptr)
        siteCallback(site, after != 0);
}

int ChainResetSites(uint32_t pairMask, ResetSiteCallback callback)
{
    // Set before any site is rewritten, since a redirected call may report as soon as it is in
    // place.
    siteCallback = callback;
    HANDLE mutex = CreateMutexA(nullptr, FALSE, "Local\\ZavrinHq_GtaSaHookPatchMutex");
    if (mutex != nullptr)
        WaitForSingleObject(mutex, 5000);
    int rewritten = 0;
    for (int i = 0; i < resetPairCount; ++i) {
        // Bit i selects pair i: a mask of 0x5 takes pairs 0 and 2, four sites at most.
        if ((pairMask & (1u << i)) == 0)
            continue;
        rewritten += RedirectRelativeCallSite(beforeSites[i], simChainBeforeThunks[i],
                                              &simChainBeforeSlots[i]);
        rewritten += RedirectRelativeCallSite(afterSites[i], simChainAfterThunks[i],
                                              &simChainAfterSlots[i]);
    }
    if (mutex != nullptr) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
    return rewritten;
}

/*
 * Checks the thunks that put the plug-in's callbacks around the game's device resets. Each of the
 * 13 resets has a call site before it and one after it; installing saves a site's old target in a
 * slot and points the call at a thunk made for that site alone. The before-thunk runs the callback
 * and then jumps to the old target, while the after-thunk calls the old target first. The tests
 * write such sites into memory of their own, install the chain, and call the sites with known
 * register values to see what arrives, what comes back and who ran in which order.
 */
#include "game/device_reset_chain.h"

#include "fakes/register_probe.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

extern "C" {
// Slot i holds what site i called before the installation, and thunk i reads it on each call. A
// slot of 0 means there is no previous target.
extern volatile uintptr_t beforeResetSlots[game::resetSiteCount];
extern volatile uintptr_t afterResetSlots[game::resetSiteCount];
extern const uintptr_t beforeResetThunks[game::resetSiteCount];
extern const uintptr_t afterResetThunks[game::resetSiteCount];

// Another module's thunks, chained in by the same rule before the plug-in: they record 'F'.
uintptr_t foreignNext;
void RecordForeign();
void ForeignBeforeThunk();
void ForeignAfterThunk();
}

namespace {

std::string order;  // who ran, in order: P plug-in callback, F foreign thunk, G game function
int beforeRuns, afterRuns;

void RecordPluginBefore() { order += 'P'; ++beforeRuns; }
void RecordPluginAfter() { order += 'P'; ++afterRuns; }
void RecordGame() { order += 'G'; }

// Any read of this page faults; it stays allocated for the whole run.
void* noAccessPage = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
void FaultingCallback()
{
    // Counted before the fault, so a test can tell that the callback was entered.
    ++beforeRuns;
    (void)*static_cast<volatile int*>(noAccessPage);
}

}  // namespace

// C linkage gives the symbol the plain name _RecordForeign, which the assembly below calls.
extern "C" void RecordForeign() { order += 'F'; }

// The before-thunk ends in a jump, so the target's ret goes straight back to the caller. The
// after-thunk has to call instead, and saves registers and flags only once the target is back, so
// that the target's results survive the recording. cld is there because compiled code expects the
// direction flag to be clear.
asm(R"(
    .text
_ForeignBeforeThunk:
    pushfl
    pushal
    cld
    call    _RecordForeign
    popal
    popfl
    jmp     *_foreignNext
_ForeignAfterThunk:
    call    *_foreignNext
    pushfl
    pushal
    cld
    call    _RecordForeign
    popal
    popfl
    ret
)");

namespace {

// The game's 13 reset brackets in executable memory: each site is "call stub; ret", and each
// stub answers its own id (100 + i before, 200 + i after), so a call that reaches the wrong
// previous target shows.
class ResetSites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One page holds everything: 26 sites of 16 bytes from offset 0 and 26 stubs of 8 bytes
        // from 0x400, before-sites first, so after-site i has index 13 + i.
        code_ = static_cast<uint8_t*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
        ASSERT_NE(code_, nullptr);
        for (int i = 0; i < game::resetSiteCount; ++i) {
            before_[i] = WriteSite(i, WriteStub(i, 100 + i));
            after_[i] = WriteSite(game::resetSiteCount + i, WriteStub(game::resetSiteCount + i, 200 + i));
        }
        order.clear();
        beforeRuns = afterRuns = 0;
        probeTargetCalls = 0;
        probeTargetHook = RecordGame;
        probeTargetResult = 0x600D;
        probeTargetFlags = 0x0A93;  // CF, AF, SF, OF set: unlike the caller's flags
    }
    void TearDown() override
    {
        // Slots, thunks and callbacks are global and outlive the fixture. One test has already
        // deactivated them by now, so a second call must do no harm.
        DeactivateDeviceResetCallbacks();
        probeTargetHook = nullptr;
        VirtualFree(code_, 0, MEM_RELEASE);
    }

    uintptr_t WriteStub(int index, uint32_t id)
    {
        // Six bytes of code in a step of eight. After-site 3 has index 16, so its stub lies at
        // 0x480 and answers 203.
        uint8_t* stub = code_ + 0x400 + index * 8;
        stub[0] = 0xB8;  // mov eax, id
        std::memcpy(stub + 1, &id, 4);
        stub[5] = 0xC3;
        return reinterpret_cast<uintptr_t>(stub);
    }
    uintptr_t WriteSite(int index, uintptr_t target)
    {
        const uintptr_t site = reinterpret_cast<uintptr_t>(code_ + index * 16);
        PointSiteAt(site, target);
        code_[index * 16 + 5] = 0xC3;
        return site;
    }
    static void PointSiteAt(uintptr_t site, uintptr_t target)
    {
        auto* bytes = reinterpret_cast<uint8_t*>(site);
        bytes[0] = 0xE8;
        // A relative call counts from the next instruction, five bytes on. Site 0 with its stub at
        // 0x400 gets 0x400 - 5 = 0x3FB.
        const int32_t displacement = static_cast<int32_t>(target - (site + 5));
        std::memcpy(bytes + 1, &displacement, 4);
    }
    // The reverse of PointSiteAt: reads the displacement back and turns it into an address.
    static uintptr_t TargetOf(uintptr_t site)
    {
        int32_t displacement;
        std::memcpy(&displacement, reinterpret_cast<const void*>(site + 1), 4);
        return site + 5 + displacement;
    }
    // Takes any code address, a thunk included. Besides the returned eax, it leaves the registers
    // in probeOut and the stack difference in probeEspDrift for the test to look at.
    static uint32_t CallSite(uintptr_t site)
    {
        probeIn = DistinctProbeRegisters();
        probeCallee = site;
        CallWithProbeRegisters();
        return probeOut.eax;
    }
    // Returns how many sites were changed, 26 when all of them held a relative call.
    int Install(ResetCallback onBefore = RecordPluginBefore, ResetCallback onAfter = RecordPluginAfter)
    {
        return InstallDeviceResetChainAt(before_, after_, onBefore, onAfter);
    }

    uint8_t* code_ = nullptr;
    uintptr_t before_[game::resetSiteCount] = {};
    uintptr_t after_[game::resetSiteCount] = {};
};

TEST_F(ResetSites, EverySiteGoesThroughItsOwnThunkToItsOwnPreviousTarget)
{
    ASSERT_EQ(Install(), 26);

    std::set<uintptr_t> thunks;
    for (int i = 0; i < game::resetSiteCount; ++i) {
        EXPECT_EQ(TargetOf(before_[i]), beforeResetThunks[i]) << "before-site " << i;
        EXPECT_EQ(TargetOf(after_[i]), afterResetThunks[i]) << "after-site " << i;
        thunks.insert(TargetOf(before_[i]));
        thunks.insert(TargetOf(after_[i]));
    }
    // A set drops duplicates, so 26 entries prove that no two sites share a thunk.
    EXPECT_EQ(thunks.size(), 26u);

    for (int i = 0; i < game::resetSiteCount; ++i) {
        EXPECT_EQ(CallSite(before_[i]), 100u + i) << "before-site " << i;
        EXPECT_EQ(CallSite(after_[i]), 200u + i) << "after-site " << i;
        EXPECT_EQ(probeEspDrift, 0) << "site " << i;
    }
    EXPECT_EQ(beforeRuns, 13);
    EXPECT_EQ(afterRuns, 13);
}

TEST_F(ResetSites, SiteWithoutRelativeCallIsLeftAlone)
{
    // 0xE9 takes the same kind of operand as a call, so only the opcode tells them apart.
    reinterpret_cast<uint8_t*>(before_[3])[0] = 0xE9;  // someone put a jump there
    reinterpret_cast<uint8_t*>(after_[12])[0] = 0x90;
    // An earlier test in this process may have filled the slot; cleared, it shows whether Install
    // wrote to it.
    beforeResetSlots[3] = 0;
    uint8_t saved[5];
    std::memcpy(saved, reinterpret_cast<void*>(before_[3]), 5);

    EXPECT_EQ(Install(), 24);
    EXPECT_EQ(std::memcmp(saved, reinterpret_cast<void*>(before_[3]), 5), 0);
    EXPECT_EQ(beforeResetSlots[3], 0u);
    EXPECT_EQ(TargetOf(before_[4]), beforeResetThunks[4]);
}

TEST_F(ResetSites, BeforeThunkHandsEveryRegisterAndFlagOnAndReturnsStraightToTheGame)
{
    // This has to come before Install, which records whatever target the site has at that moment.
    PointSiteAt(before_[5], reinterpret_cast<uintptr_t>(&ProbeTarget));
    ASSERT_EQ(Install(), 26);

    CallSite(before_[5]);
    // Built afresh rather than saved, so DistinctProbeRegisters must give the same values on every
    // call.
    const ProbeRegisters in = DistinctProbeRegisters();
    EXPECT_EQ(order, "PG");
    EXPECT_EQ(probeSeen.eax, in.eax);
    EXPECT_EQ(probeSeen.ebx, in.ebx);
    EXPECT_EQ(probeSeen.ecx, in.ecx) << "the game's object";
    EXPECT_EQ(probeSeen.edx, in.edx);
    EXPECT_EQ(probeSeen.esi, in.esi);
    EXPECT_EQ(probeSeen.edi, in.edi);
    EXPECT_EQ(probeSeen.ebp, in.ebp);
    EXPECT_EQ(probeSeen.flags & probeFlagMask, in.flags & probeFlagMask);
    // The game function returned to the game itself: its registers and flags arrive unchanged.
    EXPECT_EQ(probeOut.eax, 0x600Du);
    EXPECT_EQ(probeOut.ecx, 0xC1C1C1C1u);
    EXPECT_EQ(probeOut.edx, 0xD1D1D1D1u);
    EXPECT_EQ(probeOut.flags & probeFlagMask, probeTargetFlags & probeFlagMask);
    EXPECT_EQ(probeEspDrift, 0);
}

TEST_F(ResetSites, AfterThunkCallsTheGameFirstAndKeepsItsResultRegistersAndFlags)
{
    PointSiteAt(after_[7], reinterpret_cast<uintptr_t>(&ProbeTarget));
    ASSERT_EQ(Install(), 26);

    CallSite(after_[7]);
    const ProbeRegisters in = DistinctProbeRegisters();
    // The reverse of the before-thunk: the game's function has finished by the time the plug-in is
    // told.
    EXPECT_EQ(order, "GP");
    EXPECT_EQ(probeSeen.ecx, in.ecx) << "the game's object";
    EXPECT_EQ(probeSeen.eax, in.eax);
    EXPECT_EQ(probeSeen.edx, in.edx);
    EXPECT_EQ(probeSeen.ebx, in.ebx);
    EXPECT_EQ(probeSeen.esi, in.esi);
    EXPECT_EQ(probeSeen.edi, in.edi);
    EXPECT_EQ(probeSeen.ebp, in.ebp);
    // What the game function left is what the game gets back, whatever the callback did.
    EXPECT_EQ(probeOut.eax, 0x600Du);
    EXPECT_EQ(probeOut.ecx, 0xC1C1C1C1u);
    EXPECT_EQ(probeOut.edx, 0xD1D1D1D1u);
    EXPECT_EQ(probeOut.ebx, in.ebx);
    EXPECT_EQ(probeOut.esi, in.esi);
    EXPECT_EQ(probeOut.edi, in.edi);
    EXPECT_EQ(probeOut.ebp, in.ebp);
    EXPECT_EQ(probeOut.flags & probeFlagMask, probeTargetFlags & probeFlagMask);
    EXPECT_EQ(probeEspDrift, 0);
}

TEST_F(ResetSites, ForeignThunkAlreadyChainedRunsInTheSharedOrder)
{
    // Both foreign thunks continue through this one pointer, so either chain ends in ProbeTarget.
    foreignNext = reinterpret_cast<uintptr_t>(&ProbeTarget);
    PointSiteAt(before_[0], reinterpret_cast<uintptr_t>(&ForeignBeforeThunk));
    PointSiteAt(after_[0], reinterpret_cast<uintptr_t>(&ForeignAfterThunk));
    ASSERT_EQ(Install(), 26);
    // The slot keeps the foreign thunk, not the game function behind it; that is what keeps the
    // other module in the chain.
    EXPECT_EQ(beforeResetSlots[0], reinterpret_cast<uintptr_t>(&ForeignBeforeThunk));

    // Before a reset the newest module runs first; after it, the oldest first.
    EXPECT_EQ(CallSite(before_[0]), 0x600Du);
    EXPECT_EQ(order, "PFG");
    order.clear();
    EXPECT_EQ(CallSite(after_[0]), 0x600Du);
    EXPECT_EQ(order, "GFP");
    EXPECT_EQ(probeSeen.ecx, DistinctProbeRegisters().ecx);
}

TEST_F(ResetSites, FaultInCallbackDoesNotStopTheChain)
{
    PointSiteAt(before_[2], reinterpret_cast<uintptr_t>(&ProbeTarget));
    PointSiteAt(after_[2], reinterpret_cast<uintptr_t>(&ProbeTarget));
    ASSERT_EQ(Install(FaultingCallback, FaultingCallback), 26);

    EXPECT_EQ(CallSite(before_[2]), 0x600Du);
    // Recovering from the fault must also bring back the registers a function has to preserve, or
    // the game would go on with a wrong ebx.
    EXPECT_EQ(probeOut.ebx, DistinctProbeRegisters().ebx);
    EXPECT_EQ(CallSite(after_[2]), 0x600Du);
    EXPECT_EQ(probeOut.ebx, DistinctProbeRegisters().ebx);
    EXPECT_EQ(probeTargetCalls, 2u);
    // The same callback serves both sides and counts in beforeRuns, so one run before and one
    // after make 2.
    EXPECT_EQ(beforeRuns, 2);
    EXPECT_EQ(probeEspDrift, 0);
}

TEST_F(ResetSites, AfterDeactivationOnlyThePreviousTargetsRun)
{
    ASSERT_EQ(Install(), 26);
    DeactivateDeviceResetCallbacks();

    for (int i = 0; i < game::resetSiteCount; ++i) {
        // The ids show that each call still ends at its own stub once the callbacks are off.
        EXPECT_EQ(CallSite(before_[i]), 100u + i);
        EXPECT_EQ(CallSite(after_[i]), 200u + i);
    }
    EXPECT_EQ(beforeRuns + afterRuns, 0);
}

TEST_F(ResetSites, ThunkWithoutPreviousTargetAnswersOne)
{
    ASSERT_EQ(Install(), 26);
    // Cleared by hand after the installation, because Install fills the slots. The thunks are then
    // called directly, without going through a site.
    beforeResetSlots[9] = 0;
    afterResetSlots[9] = 0;

    EXPECT_EQ(CallSite(beforeResetThunks[9]), 1u);
    EXPECT_EQ(probeEspDrift, 0);
    EXPECT_EQ(CallSite(afterResetThunks[9]), 1u);
    EXPECT_EQ(probeEspDrift, 0);
    // The callbacks run even where there is nothing to pass the call on to.
    EXPECT_EQ(beforeRuns, 1);
    EXPECT_EQ(afterRuns, 1);
}

}  // namespace

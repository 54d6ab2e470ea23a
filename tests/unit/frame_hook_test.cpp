/*
 * Checks the per-frame hook on a small hand-written call site, and the throttle for snapshot
 * rebuilds on a table of times. InstallFrameHook redirects the site's call to FrameHook, and the
 * register probe then calls through the site to see that the earlier target and the callback both
 * run, in that order, with registers and stack intact. frameHook and the probe variables are
 * globals, so the hook test resets the counters and puts the hook's state back.
 */
#include "game/frame_hook.h"

#include "fakes/register_probe.h"
#include "scoreboard/scoreboard_refresh.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// "call <target>; ret" in executable memory, standing in for the game's per-frame call.
struct FrameCallSite {
    uint8_t* code = static_cast<uint8_t*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
    ~FrameCallSite() { VirtualFree(code, 0, MEM_RELEASE); }
    uintptr_t site() const { return reinterpret_cast<uintptr_t>(code); }
    // The displacement counts from the end of the five-byte call: a site at 0x1000 and a target at
    // 0x1020 give 0x1020 - 0x1005 = 0x1B.
    void PointAt(uintptr_t target)
    {
        code[0] = 0xE8;
        const int32_t displacement = static_cast<int32_t>(target - (site() + 5));
        std::memcpy(code + 1, &displacement, 4);
        code[5] = 0xC3;
    }
    uintptr_t Target() const
    {
        int32_t displacement;
        std::memcpy(&displacement, code + 1, 4);
        return site() + 5 + displacement;
    }
};

int callbackCalls;
// The target's call count at the moment of the callback, which reveals the order of the two.
uint32_t callbackSawTargetCalls;
void CountCallback()
{
    ++callbackCalls;
    callbackSawTargetCalls = probeTargetCalls;
}

TEST(FrameHookEntry, GameObjectReachesTheGameFunctionAndNothingExtraIsPopped)
{
    FrameCallSite call;
    call.PointAt(reinterpret_cast<uintptr_t>(&ProbeTarget));
    // Taken before the install, which overwrites previousTarget.
    const FrameHookState saved = {frameHook.previousTarget, frameHook.callback};
    ASSERT_TRUE(InstallFrameHook(call.site(), CountCallback));
    EXPECT_EQ(call.Target(), reinterpret_cast<uintptr_t>(&FrameHook));
    EXPECT_EQ(frameHook.previousTarget, reinterpret_cast<uintptr_t>(&ProbeTarget));
    EXPECT_TRUE(IsFrameHookInstalled());

    callbackCalls = 0;
    probeTargetCalls = 0;
    probeTargetResult = 0x1234;
    // Different values in each register make a swap visible as well as a loss.
    probeIn = DistinctProbeRegisters();
    probeCallee = call.site();
    CallWithProbeRegisters();
    CallWithProbeRegisters();
    frameHook.previousTarget = saved.previousTarget;
    frameHook.callback = saved.callback;

    EXPECT_EQ(callbackCalls, 2) << "the plug-in's part of every frame";
    // Had the callback run ahead of the target, it would have seen 1 in the second frame.
    EXPECT_EQ(callbackSawTargetCalls, 2u) << "after the game's function";
    EXPECT_EQ(probeTargetCalls, 2u);
    EXPECT_EQ(probeSeen.ecx, probeIn.ecx) << "the game's object";
    EXPECT_EQ(probeOut.eax, 0x1234u);
    EXPECT_EQ(probeOut.ebx, probeIn.ebx);
    EXPECT_EQ(probeOut.esi, probeIn.esi);
    EXPECT_EQ(probeOut.edi, probeIn.edi);
    EXPECT_EQ(probeOut.ebp, probeIn.ebp);
    EXPECT_EQ(probeEspDrift, 0);
}

TEST(FrameHookEntry, SiteWithoutRelativeCallIsLeftAlone)
{
    FrameCallSite call;
    // None of these bytes is 0xE8, the opcode PointAt writes for a relative call, so the install
    // must refuse.
    std::memset(call.code, 0x90, 8);
    const uintptr_t before = frameHook.previousTarget;
    EXPECT_FALSE(InstallFrameHook(call.site(), CountCallback));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(call.code[i], 0x90);
    EXPECT_EQ(frameHook.previousTarget, before);
}

TEST(SnapshotThrottle, RebuildsOnOpeningAndEveryHundredMilliseconds)
{
    struct Case {
        bool justOpened;
        uint64_t last, now;
        bool due;
    } cases[] = {
        {true, 1000, 1001, true},    // first frame of TAB: at once
        {false, 0, 5, true},         // never rebuilt yet
        {false, 1000, 1040, false},  // frames 40 ms apart reuse it
        {false, 1000, 1099, false},
        {false, 1000, 1100, true},   // the first frame at 100 ms
        {false, 1000, 9000, true},
        {false, UINT64_MAX - 10, 89, true},  // unsigned difference across the wrap: 100
        {false, UINT64_MAX - 10, 88, false},
    };
    // Opening or a last time of 0 makes a rebuild due at once; otherwise now - last must reach
    // 100. In the wrap rows, last is 11 short of wrapping to 0, so 89 gives 100 and 88 gives 99.
    for (const Case& c : cases)
        EXPECT_EQ(IsSnapshotRebuildDue(c.justOpened, c.last, c.now), c.due)
            << c.justOpened << " " << c.last << " " << c.now;
}

}  // namespace

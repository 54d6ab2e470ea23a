/*
 * Patches a list routine inside a fake client image and calls it through a register probe. The
 * installed jump leads to ScoreboardDetour, which either runs the trampoline, so the original body
 * answers, or returns 0 itself after setting two game bytes. Which way it goes depends on the
 * globals loadedClient and settings, so the fixture sets both before each test and puts
 * loadedClient back afterwards. Installing has to come before the call, as the probe enters at the
 * routine's own address.
 */
#include "client/scoreboard_detour.h"

#include "client/scoreboard_discovery.h"
#include "client/client_module.h"
#include "core/settings.h"
#include "fakes/fake_client_image.h"
#include "fakes/fake_game_memory.h"
#include "fakes/register_probe.h"
#include "game/game_addresses.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t routineRva = 0x3000;

// Volatile makes the test read the byte again after the call instead of reusing the value it
// stored before.
volatile uint8_t& GameByte(uintptr_t address) { return *reinterpret_cast<volatile uint8_t*>(address); }

class ScoreboardDetourTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(image_.valid());
        image_.WriteScoreboardRoutine(routineRva);
        object_ = image_.PlaceObject(0x2AC000);
        *reinterpret_cast<uint32_t*>(object_) = 0x55;  // the routine answers this + 0x100
        saved_ = loadedClient;
        loadedClient = image_.AsClient(3);
        settings.enabled = true;
    }
    void TearDown() override
    {
        loadedClient = saved_;
        settings.enabled = true;
    }
    ClientModule saved_;
    // The client's call: object in ECX, no stack arguments.
    uint32_t CallRoutine()
    {
        probeIn = DistinctProbeRegisters();
        // ECX is set after the distinct values are filled in, otherwise the object pointer would
        // be overwritten.
        probeIn.ecx = static_cast<uint32_t>(object_);
        probeCallee = image_.At(routineRva);
        CallWithProbeRegisters();
        return probeOut.eax;
    }
    void ExpectCallerRegistersKept()
    {
        // A 32-bit x86 callee must preserve these four registers and, with no stack arguments,
        // leave ESP where it was.
        EXPECT_EQ(probeEspDrift, 0);
        EXPECT_EQ(probeOut.ebx, probeIn.ebx);
        EXPECT_EQ(probeOut.esi, probeIn.esi);
        EXPECT_EQ(probeOut.edi, probeIn.edi);
        EXPECT_EQ(probeOut.ebp, probeIn.ebp);
    }

    FakeClientImage image_;
    uintptr_t object_ = 0;
};

TEST_F(ScoreboardDetourTest, RoutineJumpsToTheDetourAndTheTrampolineRunsTheShippedBytes)
{
    ASSERT_TRUE(InstallScoreboardDetour(image_.At(routineRva)));

    EXPECT_EQ(image_.ByteAt(routineRva), 0xE9);
    int32_t displacement;
    std::memcpy(&displacement, reinterpret_cast<void*>(image_.At(routineRva + 1)), 4);
    // The displacement of an E9 jump counts from the end of its five bytes, hence the + 5.
    EXPECT_EQ(image_.At(routineRva) + 5 + displacement, reinterpret_cast<uintptr_t>(&ScoreboardDetour));
    // The jump covers five of the eight replaced bytes; the other three become NOPs.
    for (uint32_t i = 5; i < 8; ++i)
        EXPECT_EQ(image_.ByteAt(routineRva + i), 0x90);

    const auto* trampoline = reinterpret_cast<const uint8_t*>(ScoreboardTrampoline());
    ASSERT_NE(trampoline, nullptr);
    EXPECT_EQ(std::memcmp(trampoline, scoreboardPrologue, scoreboardPrologueSize), 0);
    // The eight copied bytes are followed by a five-byte jump, so its displacement counts from 8 +
    // 5 = 13 and leads past the patched bytes.
    EXPECT_EQ(trampoline[8], 0xE9);
    std::memcpy(&displacement, trampoline + 9, 4);
    EXPECT_EQ(ScoreboardTrampoline() + 13 + displacement, image_.At(routineRva + 8));
}

TEST_F(ScoreboardDetourTest, DisabledReplacementLetsTheClientDrawAndReturnsItsResult)
{
    ASSERT_TRUE(InstallScoreboardDetour(image_.At(routineRva)));
    settings.enabled = false;
    EXPECT_EQ(CallRoutine(), 0x155u);
    EXPECT_EQ(CallRoutine(), 0x155u);
    EXPECT_EQ(loadedClient.scoreboardObject, reinterpret_cast<void*>(object_));
    ExpectCallerRegistersKept();
}

TEST_F(ScoreboardDetourTest, UnknownBuildAlwaysLetsTheClientDraw)
{
    ASSERT_TRUE(InstallScoreboardDetour(image_.At(routineRva)));
    // The replacement is still enabled here, so the build number alone sends the call to the
    // client's code.
    loadedClient.build = 0;
    EXPECT_EQ(CallRoutine(), 0x155u);
    EXPECT_EQ(loadedClient.scoreboardObject, reinterpret_cast<void*>(object_));
    ExpectCallerRegistersKept();
}

TEST_F(ScoreboardDetourTest, EnabledReplacementSuppressesTheClientListAndMarksItHandled)
{
    ASSERT_TRUE(MakeGameMemoryUsable(game::scoreboardShownByte, 1));
    ASSERT_TRUE(MakeGameMemoryUsable(game::scoreboardClearByte, 1));
    ASSERT_TRUE(InstallScoreboardDetour(image_.At(routineRva)));
    for (int call = 0; call < 2; ++call) {
        // Both bytes are reset for each call, so the second call has to write them again.
        GameByte(game::scoreboardShownByte) = 0;
        GameByte(game::scoreboardClearByte) = 7;
        EXPECT_EQ(CallRoutine(), 0u);
        EXPECT_EQ(GameByte(game::scoreboardShownByte), 1);
        EXPECT_EQ(GameByte(game::scoreboardClearByte), 0);
    }
    EXPECT_EQ(loadedClient.scoreboardObject, reinterpret_cast<void*>(object_));
    ExpectCallerRegistersKept();
}

TEST_F(ScoreboardDetourTest, OtherFirstBytesAreNeverPatched)
{
    image_.Write(routineRva, {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x60, 0x53, 0x56});
    // Compared with its earlier value and not with zero, since another test in the same process
    // may already have built a trampoline.
    const uintptr_t trampolineBefore = ScoreboardTrampoline();
    EXPECT_FALSE(InstallScoreboardDetour(image_.At(routineRva)));
    EXPECT_EQ(image_.ByteAt(routineRva), 0x55);
    EXPECT_EQ(image_.ByteAt(routineRva + 7), 0x56);
    EXPECT_EQ(ScoreboardTrampoline(), trampolineBefore);
    EXPECT_FALSE(InstallScoreboardDetour(0));
}

}  // namespace

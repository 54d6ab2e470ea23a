// Device resets on a real device through the plug-in's own reset chain, with the scoreboard or the
// settings window drawn before each: after a reset through a site the chain took, the device holds
// exactly the references it held before the plug-in drew anything (everything was let go), and the
// next frame makes exactly as many again (nothing leaks). One pair's before-site holds no call, as
// when another mod took it over: the reset there reaches the device with the plug-in's objects
// alive, and the game must still get its device back.
#include "robustness.h"

#include "core/settings.h"
#include "plugin/device_objects.h"
#include "plugin/frame_pass.h"
#include "support/surface_pass.h"
#include "fakes/fake_game_memory.h"
#include "game/device_reset_chain.h"
#include "game/frame_hook.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "render/overlay_pass.h"
#include "rail/rail_state.h"
#include "scoreboard/player_snapshot.h"
#include "settings_ui/settings_mode.h"
#include "support/real_device.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int unchainedPair = 5;  // its before-site holds NOPs

long References(IDirect3DDevice9* device)
{
    device->AddRef();
    return static_cast<long>(device->Release());
}

void FillRows(int remotes)
{
    PlayerRow local = {3, "Local_Player", {}, 10, 20, 0xFFFFFFFF, true, false, 0xFFFFFFFF};
    WidenPlayerName(local);
    playerSnapshot.rows[0] = local;
    for (int i = 1; i <= remotes; ++i) {
        PlayerRow row = {i, "", {}, 100 - i, 30 + i, 0xFF20C040, false, false, 0xFF20C040};
        std::snprintf(row.name, sizeof row.name, "Player_%d", i);
        WidenPlayerName(row);
        playerSnapshot.rows[i] = row;
    }
    playerSnapshot.rowCount = remotes + 1;
}

// The game's 13 reset brackets in executable memory: each site is "call stub; ret", the stub
// answering 1 as the game's functions do.
struct ResetBrackets {
    uint8_t* code = nullptr;
    uintptr_t before[game::resetSiteCount] = {};
    uintptr_t after[game::resetSiteCount] = {};

    bool Create()
    {
        code = static_cast<uint8_t*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE));
        if (code == nullptr)
            return false;
        uint8_t* stub = code + 0x800;
        const uint8_t answer[] = {0xB8, 1, 0, 0, 0, 0xC3};  // mov eax, 1; ret
        std::memcpy(stub, answer, sizeof answer);
        for (int i = 0; i < game::resetSiteCount; ++i) {
            before[i] = WriteSite(i, stub);
            after[i] = WriteSite(game::resetSiteCount + i, stub);
        }
        std::memset(reinterpret_cast<void*>(before[unchainedPair]), 0x90, 5);
        return true;
    }
    uintptr_t WriteSite(int index, const uint8_t* target)
    {
        uint8_t* site = code + index * 16;
        site[0] = 0xE8;
        const int32_t displacement = static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) -
                                                          reinterpret_cast<uintptr_t>(site + 5));
        std::memcpy(site + 1, &displacement, 4);
        site[5] = 0xC3;
        return reinterpret_cast<uintptr_t>(site);
    }
    static void Call(uintptr_t site) { reinterpret_cast<void (*)()>(site)(); }
};

void DoNothingAfterReset() {}

class ResetRefcount : public real_device::RealDeviceTest {
protected:
    static void SetUpTestSuite()
    {
        RealDeviceTest::SetUpTestSuite();
        if (!created)
            return;
        bracketsReady = brackets.Create();
        if (bracketsReady)
            chainedSites = InstallDeviceResetChainAt(brackets.before, brackets.after, ReleaseOverlayDeviceObjects,
                                                     DoNothingAfterReset);
    }
    void SetUp() override
    {
        RealDeviceTest::SetUp();
        ASSERT_TRUE(bracketsReady);
        ASSERT_TRUE(MakeGameMemoryUsable(game::mainWindowHandle, 16));
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsFrozenByte, 1));
        ASSERT_TRUE(MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize));
        ASSERT_TRUE(MakeGameMemoryUsable(game::overlayResetWords[0], 20));
        gameMemoryReady = true;
        WriteU32(game::mainWindowHandle, 0);  // no game window: no window hook in this process
        WriteU32(game::direct3DDevice, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Device())));
        SetSettingsPath("");
        settings = ScoreboardSettings{};
        FillRows(12);
    }
    void TearDown() override
    {
        ReleaseOverlayDeviceObjects();
        settingsMode.open = false;
        if (gameMemoryReady)
            WriteU32(game::direct3DDevice, 0);
        for (const char* name : {railCollapsedVariable, colFactorVariable, railMoreVariable, railScrollVariable})
            SetEnvironmentVariableA(name, nullptr);
    }

    void DrawFrame(bool settingsWindow)
    {
        settingsMode.open = settingsWindow;
        IDirect3DDevice9* device = Device();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        if (SUCCEEDED(device->BeginScene())) {
            RunSurfacePass(device, settingsWindow ? Surface::settings : Surface::panel);
            device->EndScene();
        }
    }
    // The game's reset routine of one pair: before-call, Reset, after-call.
    HRESULT ResetThrough(int pair)
    {
        ResetBrackets::Call(brackets.before[pair]);
        const HRESULT result = Device()->Reset(&real.params);
        ResetBrackets::Call(brackets.after[pair]);
        return result;
    }

    bool gameMemoryReady = false;
    static ResetBrackets brackets;
    static bool bracketsReady;
    static int chainedSites;
};

ResetBrackets ResetRefcount::brackets;
bool ResetRefcount::bracketsReady;
int ResetRefcount::chainedSites;

TEST_F(ResetRefcount, EveryResetLetsGoOfAllAndTheNextFrameMakesAsManyAgain)
{
    robustness::AreaFigures& area = robustness::Area("device resets");
    robustness::AreaClock clock(area);
    robustness::Random random = robustness::RandomFor("resets");
    ASSERT_EQ(chainedSites, 2 * game::resetSiteCount - 1) << "the NOPs of one before-site are left alone";

    const long bare = References(Device());
    long drawn[2] = {0, 0};  // per mode (scoreboard, settings window), after a reset through the chain
    int failures = 0;
    auto fail = [&](int cycle, const std::string& problem) {
        if (++failures <= 5)
            ADD_FAILURE() << "reset " << cycle << ": " << problem;
    };
    const char* const junk[] = {"1", "0", "", "-3", "99999", "760", "1121", "abc", "10", " 5"};
    // Each reset makes the fonts again: about a second apiece under an emulated CPU.
    for (int cycle = 0, cycles = robustness::Count(13, 1000); cycle < cycles; ++cycle) {
        const bool window = cycle % 2 == 1;  // the modes in turn; over 26 resets each pair with both
        const int pair = cycle % 13;
        if (window)  // whatever the family left in the shared variables
            for (const char* name : {railCollapsedVariable, colFactorVariable, railMoreVariable, railScrollVariable})
                SetEnvironmentVariableA(name, random.Pick(junk));
        DrawFrame(window);
        const long before = References(Device());
        HRESULT result = ResetThrough(pair);
        if (FAILED(result)) {
            // Refused with the objects alive: the plug-in's frame finds the device lost and lets
            // them go; the game tries again.
            RunPluginFrame();
            result = ResetThrough(pair);
        }
        ++area.cases;
        if (FAILED(result)) {
            fail(cycle, "the device did not come back");
            continue;
        }
        const long afterReset = References(Device());
        if (pair != unchainedPair && afterReset != bare) {
            area.leaked += afterReset > bare ? afterReset - bare : 0;
            fail(cycle, "after the reset the device holds " + std::to_string(afterReset) + " references, " +
                            std::to_string(bare) + " before anything was drawn");
        }
        DrawFrame(window);
        const long afterFrame = References(Device());
        if (pair == unchainedPair)
            continue;  // what the refused or accepted reset left decides the count
        long& expected = drawn[window ? 1 : 0];
        if (expected == 0)
            expected = afterFrame;
        if (afterFrame != expected) {
            area.leaked += afterFrame > expected ? afterFrame - expected : 0;
            fail(cycle, "the frame after it holds " + std::to_string(afterFrame) + " references, " +
                            std::to_string(expected) + " after an earlier reset");
        }
        if (afterFrame <= bare || before <= bare)
            fail(cycle, "nothing was drawn: the count does not show the plug-in's objects");
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace

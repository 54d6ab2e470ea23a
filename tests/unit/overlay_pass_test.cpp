/*
 * Runs the overlay's pass and the plugin's whole frame on a real Direct3D 9 device and checks what
 * they leave behind. OverlayDevice makes the window and device for tests that call the pass
 * directly. GameFrame builds on it and writes both pointers to the game's fixed addresses, where
 * RunPluginFrame looks for them. The overlay's state block, pluginLife and the words at those
 * addresses are shared by the whole process, so each TearDown has to put them back for the next
 * test.
 */
#include "render/overlay_pass.h"

#include "plugin/device_objects.h"
#include "plugin/frame_pass.h"
#include "support/surface_pass.h"
#include "plugin/plugin_life.h"
#include "fakes/fake_game_memory.h"
#include "fakes/recording_device.h"
#include "game/frame_hook.h"
#include "game/game_addresses.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// A small real window and device, as the game has them.
class OverlayDevice : public ::testing::Test {
protected:
    // A failed ASSERT leaves SetUp early, and gtest then skips the test body but still runs
    // TearDown. That is why the three members start as null and are tested before they are
    // released.
    void SetUp() override
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OverlayPassTest";
        // The class stays registered after a test. A later test in the same process fails to
        // register it again, which does no harm, as CreateWindowA finds the first registration by
        // name.
        RegisterClassA(&windowClass);
        window_ = CreateWindowA("OverlayPassTest", "overlay", WS_OVERLAPPEDWINDOW, 0, 0, 96, 96, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
        ASSERT_NE(window_, nullptr);
        d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS present = {};
        present.Windowed = TRUE;
        present.SwapEffect = D3DSWAPEFFECT_DISCARD;
        present.BackBufferFormat = D3DFMT_A8R8G8B8;
        present.BackBufferWidth = 64;
        present.BackBufferHeight = 64;
        present.hDeviceWindow = window_;
        ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_,
                                     D3DCREATE_SOFTWARE_VERTEXPROCESSING, &present, &device_),
                  D3D_OK);
    }
    void TearDown() override
    {
        // The overlay's objects belong to device_, so they go before it. A state block left here
        // would meet the next test's device.
        ReleaseOverlayDeviceObjects();
        if (device_)
            device_->Release();
        if (d3d_)
            d3d_->Release();
        if (window_)
            DestroyWindow(window_);
    }

    DWORD State(D3DRENDERSTATETYPE state)
    {
        // No row of overlayStates holds this value, so a read that fails and leaves it in place
        // cannot match an expected state.
        DWORD value = 0xDEADDEAD;
        device_->GetRenderState(state, &value);
        return value;
    }
    DWORD StageOneState(D3DTEXTURESTAGESTATETYPE state)
    {
        DWORD value = 0xDEADDEAD;
        device_->GetTextureStageState(1, state, &value);
        return value;
    }

    HWND window_ = nullptr;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
};

struct StateCase {
    D3DRENDERSTATETYPE state;
    DWORD overlay;  // what the overlay needs
    DWORD game;     // something else a game may have left
};

// The two values in each row differ, so a state that was not set, or not restored, shows up. For
// example, the game's colour write mask 0x7 leaves out alpha, which the overlay's 0xF includes.
const StateCase overlayStates[] = {
    {D3DRS_ZENABLE, D3DZB_FALSE, D3DZB_TRUE},
    {D3DRS_ZWRITEENABLE, FALSE, TRUE},
    {D3DRS_ALPHABLENDENABLE, TRUE, FALSE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, D3DBLEND_ZERO},
    {D3DRS_ALPHATESTENABLE, FALSE, TRUE},
    {D3DRS_SCISSORTESTENABLE, FALSE, TRUE},
    {D3DRS_STENCILENABLE, FALSE, TRUE},
    {D3DRS_FOGENABLE, FALSE, TRUE},
    {D3DRS_LIGHTING, FALSE, TRUE},
    {D3DRS_CULLMODE, D3DCULL_NONE, D3DCULL_CCW},
    {D3DRS_FILLMODE, D3DFILL_SOLID, D3DFILL_WIREFRAME},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD, D3DBLENDOP_MAX},
    {D3DRS_SEPARATEALPHABLENDENABLE, FALSE, TRUE},
    {D3DRS_SRGBWRITEENABLE, FALSE, TRUE},
    {D3DRS_COLORWRITEENABLE, 0xF, 0x7},
};

TEST_F(OverlayDevice, OverlayStatesReplaceWhatTheGameLeft)
{
    for (const StateCase& c : overlayStates)
        device_->SetRenderState(c.state, c.game);
    // Stage 1 is disabled on a new device, so without these two calls the checks for
    // D3DTOP_DISABLE would pass even if nothing had been applied.
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);

    ApplyOverlayRenderStates(device_);

    for (const StateCase& c : overlayStates)
        EXPECT_EQ(State(c.state), c.overlay) << "render state " << c.state;
    EXPECT_EQ(StageOneState(D3DTSS_COLOROP), static_cast<DWORD>(D3DTOP_DISABLE));
    EXPECT_EQ(StageOneState(D3DTSS_ALPHAOP), static_cast<DWORD>(D3DTOP_DISABLE));
    // Starting from a non-null pointer proves that the getter itself wrote the null. The value is
    // compared and never dereferenced.
    IDirect3DPixelShader9* pixelShader = reinterpret_cast<IDirect3DPixelShader9*>(1);
    IDirect3DVertexShader9* vertexShader = reinterpret_cast<IDirect3DVertexShader9*>(1);
    device_->GetPixelShader(&pixelShader);
    device_->GetVertexShader(&vertexShader);
    EXPECT_EQ(pixelShader, nullptr);
    EXPECT_EQ(vertexShader, nullptr);
}

TEST_F(OverlayDevice, PassGivesTheGameBackItsStatesAndViewport)
{
    for (const StateCase& c : overlayStates)
        device_->SetRenderState(c.state, c.game);
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Every field differs from the device's first viewport (0, 0, 64, 64, 0 to 1), and the
    // rectangle ends at 43 by 34, inside the back buffer.
    const D3DVIEWPORT9 gameViewport = {3, 4, 40, 30, 0.25f, 0.75f};
    device_->SetViewport(&gameViewport);

    // The game's states are set once, before the loop, so the second surface starts from what the
    // first pass restored.
    for (Surface surface : {Surface::panel, Surface::settings}) {
        ASSERT_TRUE(RunSurfacePass(device_, surface));
        for (const StateCase& c : overlayStates)
            EXPECT_EQ(State(c.state), c.game) << "render state " << c.state;
        EXPECT_EQ(StageOneState(D3DTSS_COLOROP), static_cast<DWORD>(D3DTOP_MODULATE));
        D3DVIEWPORT9 viewport = {};
        device_->GetViewport(&viewport);
        EXPECT_EQ(viewport.X, 3u);
        EXPECT_EQ(viewport.Y, 4u);
        EXPECT_EQ(viewport.Width, 40u);
        EXPECT_EQ(viewport.Height, 30u);
        EXPECT_FLOAT_EQ(viewport.MinZ, 0.25f);
        EXPECT_FLOAT_EQ(viewport.MaxZ, 0.75f);
    }
}

TEST_F(OverlayDevice, StateBlockIsKeptAcrossFramesAndMadeAgainAfterARelease)
{
    const Surface none = Surface::none;
    ASSERT_TRUE(RunSurfacePass(device_, none));
    const IDirect3DStateBlock9* first = OverlayStateBlock();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(RunSurfacePass(device_, none));
    EXPECT_EQ(OverlayStateBlock(), first);

    ReleaseOverlayDeviceObjects();
    EXPECT_EQ(OverlayStateBlock(), nullptr);
    ASSERT_TRUE(RunSurfacePass(device_, none));
    // Only non-null is checked: the new block may get the address of the released one, so
    // comparing it with first would prove nothing.
    EXPECT_NE(OverlayStateBlock(), nullptr);
}

// The whole frame against the game's own addresses, placed in the test process.
class GameFrame : public OverlayDevice {
protected:
    // The base runs first because the window and device must exist before their pointers are
    // stored. The casts to uint32_t need a 32-bit build.
    void SetUp() override
    {
        OverlayDevice::SetUp();
        ASSERT_TRUE(MakeGameMemoryUsable(game::mainWindowHandle, 16));
        ASSERT_TRUE(MakeGameMemoryUsable(game::overlayResetWords[0], 20));
        *reinterpret_cast<volatile uint32_t*>(game::mainWindowHandle) = reinterpret_cast<uint32_t>(window_);
        *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = reinterpret_cast<uint32_t>(device_);
        ClearWords();
    }
    // The addresses are cleared before the base releases the device, so they never point to a
    // released one.
    void TearDown() override
    {
        *reinterpret_cast<volatile uint32_t*>(game::mainWindowHandle) = 0;
        *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = 0;
        pluginLife.stopRequested = false;
        OverlayDevice::TearDown();
    }
    static void ClearWords()
    {
        // The marker is neither 0 nor 0xFFFFFFFF, the value WordsReset counts, so an untouched
        // word is never counted as reset.
        for (uintptr_t word : game::overlayResetWords)
            *reinterpret_cast<volatile uint32_t*>(word) = 0x11;
    }
    static int WordsReset()
    {
        int count = 0;
        for (uintptr_t word : game::overlayResetWords)
            count += *reinterpret_cast<volatile uint32_t*>(word) == 0xFFFFFFFF;
        return count;
    }
};

TEST_F(GameFrame, EveryPassEndsWithTheFiveGameWordsReset)
{
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 5);
    ClearWords();
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 5);
}

TEST_F(GameFrame, NothingIsDrawnOrWrittenWhenThereIsNoPass)
{
    // No frame has completed yet in this test and the words are not refilled between steps. A
    // write in one step would therefore still be counted in the next, and a state block found
    // while minimised could only come from a skipped frame.
    pluginLife.stopRequested = true;
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 0) << "after detach";
    pluginLife.stopRequested = false;

    *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = 0;
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 0) << "no device yet";
    *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = reinterpret_cast<uint32_t>(device_);

    ShowWindow(window_, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window_));
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 0) << "minimised";
    EXPECT_EQ(OverlayStateBlock(), nullptr) << "minimised";

    ShowWindow(window_, SW_RESTORE);
    RunPluginFrame();
    EXPECT_EQ(WordsReset(), 5);
}

// A device the game has not reset yet (lost): the frame lets the overlay's device objects go, so
// that a reset the chain did not bracket finds none, draws nothing and leaves the words alone;
// the first frame on a ready device makes them again.
TEST_F(GameFrame, LostDeviceReleasesTheOverlaysObjectsAndSkipsThePass)
{
    RunPluginFrame();
    ASSERT_NE(OverlayStateBlock(), nullptr);

    // The first turn starts with the block made on the real device and sees it released; the
    // second starts with none and checks that none is made.
    for (HRESULT notReady : {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET}) {
        RecordingDevice lost;
        lost.cooperativeLevel = notReady;
        *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = reinterpret_cast<uint32_t>(&lost);
        ClearWords();
        RunPluginFrame();
        EXPECT_EQ(OverlayStateBlock(), nullptr) << std::hex << notReady;
        EXPECT_EQ(WordsReset(), 0);
        // The whole call list is compared, so even one state read or draw after the cooperative
        // level test fails here.
        EXPECT_EQ(lost.Methods(), std::vector<std::string>{"TestCooperativeLevel"}) << "drawn on a lost device";
    }

    *reinterpret_cast<volatile uint32_t*>(game::direct3DDevice) = reinterpret_cast<uint32_t>(device_);
    RunPluginFrame();
    EXPECT_NE(OverlayStateBlock(), nullptr);
    EXPECT_EQ(WordsReset(), 5);
}

}  // namespace

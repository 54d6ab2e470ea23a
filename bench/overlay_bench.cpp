// What the overlay costs a frame: the whole frame (clear, scene, overlay pass, present) with the
// panel showing 22 rows, and with the settings window open, against the same frame with nothing
// shown, on a real device; the draw calls the device receives in each; and the heap allocations
// of the plug-in's code per shown frame. Then the panel in find mode, with the player menu open,
// and on the "Left" tab; the draw calls and allocations again in every language.
#include "bench_timing.h"
#include "draw_call_counter.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_game_memory.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "plugin/device_objects.h"
#include "plugin/frame_pass.h"
#include "render/overlay_pass.h"
#include "render/fonts.h"
#include "render/typeface.h"
#include "scoreboard/left_players.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/panel_tabs.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"
#include "settings_ui/settings_window.h"
#include "ui/toast.h"

#include <windows.h>
#include <d3d9.h>

#include <algorithm>
#include <cstdio>

// Every malloc, calloc and realloc of the code linked into this program (the plug-in's code and
// the static C++ runtime); see -Wl,--wrap in bench/CMakeLists.txt.
extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
volatile long heapAllocations;
void* __wrap_malloc(size_t size)
{
    ++heapAllocations;
    return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size)
{
    ++heapAllocations;
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size)
{
    ++heapAllocations;
    return __real_realloc(block, size);
}
}

namespace {

constexpr UINT width = 1920, height = 1080;

struct BenchDevice {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
};

// The device's window, made before the game's addresses are claimed: Wine maps the desktop's
// shared memory when a process makes its first window, and a claim made before may sit where it
// goes (CreateWindow then fails).
HWND benchWindow;

HWND CreateBenchWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ScoreboardBench";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, windowClass.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

BenchDevice CreateBenchDevice()
{
    BenchDevice b;
    b.window = benchWindow;
    // Loaded here, not imported: the game's addresses are claimed before d3d9 maps anything.
    using CreateFunction = IDirect3D9*(WINAPI*)(UINT);
    HMODULE d3d9 = LoadLibraryA("d3d9.dll");
    auto create = d3d9 != nullptr ? reinterpret_cast<CreateFunction>(GetProcAddress(d3d9, "Direct3DCreate9")) : nullptr;
    b.d3d = b.window != nullptr && create != nullptr ? create(D3D_SDK_VERSION) : nullptr;
    if (b.d3d == nullptr) {
        std::printf("  no Direct3D: window %p, d3d9.dll %p\n", static_cast<void*>(b.window), static_cast<void*>(d3d9));
        return b;
    }
    D3DPRESENT_PARAMETERS params = {};
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferWidth = width;
    params.BackBufferHeight = height;
    params.hDeviceWindow = b.window;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT created = b.d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, b.window,
                                                D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &b.device);
    if (FAILED(created))
        std::printf("  CreateDevice failed: 0x%08lx\n", static_cast<unsigned long>(created));
    return b;
}

void FillRows(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        PlayerRow& row = playerSnapshot.rows[i];
        row = PlayerRow{};
        row.id = i;
        std::snprintf(row.name, sizeof row.name, i % 3 ? "Player_%d" : "A_Rather_Long_Player_Name_%d", i);
        WidenPlayerName(row);
        row.score = 500 - i;
        row.ping = 20 + i * 7 % 200;
        row.color = 0xFF3366CC;
        row.nameColor = row.color;  // readable on the panel as it is
        row.isLocal = i == 0;
    }
    playerSnapshot.rowCount = count;
}

// The figures of the closing summary.
struct OverlayFigures {
    long scoreboardDraws = -1, settingsDraws = -1;
    double shownOverHidden = 0;
    double allocationsPerFrame = -1;
    long findDraws = -1;
    double findAllocationsPerFrame = -1;
    long menuDraws = -1;
    double menuAllocationsPerFrame = -1;
    long leftDraws = -1;
    double leftAllocationsPerFrame = -1;
    long languageScoreboardDraws = -1, languageSettingsDraws = -1;  // the most in any language
    double languageAllocationsPerFrame = -1;
};
OverlayFigures figures;

// The pass as it ran before the draw batch: every shape and every text its own draw call. For the
// before-and-after figures only.
void RunPiecemealPass(IDirect3DDevice9* device, Surface surface)
{
    static IDirect3DStateBlock9* block;
    if (block == nullptr && FAILED(device->CreateStateBlock(D3DSBT_ALL, &block)))
        return;
    block->Capture();
    ApplyOverlayRenderStates(device);
    DrawOverlay(device, surface, FrameInput{}, GetTickCount());
    block->Apply();
}

void DrawSurface(IDirect3DDevice9* device, const void* surface)
{
    DrawOverlay(device, *static_cast<const Surface*>(surface), FrameInput{}, GetTickCount());
}

// One frame as the game draws it, with the plug-in's pass at the end of the scene.
void DrawFrame(IDirect3DDevice9* device, bool showing, bool settingsOpen = false, bool piecemeal = false)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF406080, 1.0f, 0);
    device->BeginScene();
    settingsMode.open = settingsOpen;
    const Surface surface = settingsOpen ? Surface::settings : showing ? Surface::panel : Surface::none;
    if (piecemeal)
        RunPiecemealPass(device, surface);
    else
        RunOverlayPass(device, DrawSurface, &surface);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Draw calls the device receives in one such frame, D3DX's own included.
long DrawCallsOfFrame(IDirect3DDevice9* device, bool showing, bool settingsOpen, bool piecemeal = false)
{
    DrawFrame(device, showing, settingsOpen, piecemeal);  // fonts and glyphs made before counting
    const long before = CountedDrawCalls();
    DrawFrame(device, showing, settingsOpen, piecemeal);
    return CountedDrawCalls() - before;
}

void PrintDrawCalls(IDirect3DDevice9* device)
{
    if (!CountDrawCalls(device)) {
        std::printf("  draw calls: not counted (the device's method table stayed read-only)\n");
        return;
    }
    figures.scoreboardDraws = DrawCallsOfFrame(device, true, false);
    figures.settingsDraws = DrawCallsOfFrame(device, false, true);
    std::printf("  device draw calls per frame: hidden %ld, panel shown %ld, settings window %ld\n",
                DrawCallsOfFrame(device, false, false), figures.scoreboardDraws, figures.settingsDraws);
    std::printf("  the same drawn piece by piece, without the batch: panel shown %ld, settings window %ld\n",
                DrawCallsOfFrame(device, true, false, true), DrawCallsOfFrame(device, false, true, true));
}

constexpr int allocationFrames = 200;
constexpr int languageAllocationFrames = 50;

long AllocationsIn(IDirect3DDevice9* device, int frames, bool settingsOpen)
{
    const long before = heapAllocations;
    for (int i = 0; i < frames; ++i)
        DrawFrame(device, !settingsOpen, settingsOpen);
    return heapAllocations - before;
}

double AllocationsPerShownFrame(IDirect3DDevice9* device)
{
    const long allocations = AllocationsIn(device, allocationFrames, false);
    const double perFrame = static_cast<double>(allocations) / allocationFrames;
    std::printf("  heap allocations per shown frame %8.2f (%ld in %d frames)\n", perFrame, allocations,
                allocationFrames);
    return perFrame;
}

// The hundred players who left, minutes apart, a third of them never shown with a score.
void FillLeftPlayers()
{
    const uint32_t now = GetTickCount();
    for (int32_t i = 0; i < maxLeftPlayers; ++i) {
        PlayerRow row = playerSnapshot.rows[1 + i % (playerSnapshot.rowCount - 1)];
        std::snprintf(row.name, sizeof row.name, "Gone_Player_%d", static_cast<int>(i));
        WidenPlayerName(row);
        NoteLeftPlayer(row, IsFriend(friendList, row.name), i % 3 != 0,
                       now - static_cast<uint32_t>(maxLeftPlayers - i) * 17000);
    }
}

// One surface in the language now set: its draw calls (the most so far kept in `most`) and the
// allocations of its frames.
long MeasureInLanguage(IDirect3DDevice9* device, bool counted, bool settingsOpen, long& draws, long& most)
{
    draws = counted ? DrawCallsOfFrame(device, !settingsOpen, settingsOpen) : -1;
    most = std::max(most, draws);
    const long allocations = AllocationsIn(device, languageAllocationFrames, settingsOpen);
    figures.languageAllocationsPerFrame =
        std::max(figures.languageAllocationsPerFrame, static_cast<double>(allocations) / languageAllocationFrames);
    return allocations;
}

// The panel on each tab and the settings window in each language: their draw calls and what
// they allocate.
void BenchLanguages(IDirect3DDevice9* device)
{
    std::printf("Overlay pass in every language (draw calls of the panel / the \"Left\" tab / the settings "
                "window; allocations in %d frames of each)\n",
                languageAllocationFrames);
    const bool counted = CountDrawCalls(device);
    figures.languageAllocationsPerFrame = 0;
    FillLeftPlayers();
    for (int32_t language = 0; language < languageCount; ++language) {
        settings.language = static_cast<Language>(language);
        long panelDraws, leftDraws, windowDraws;
        const long panelAllocations =
            MeasureInLanguage(device, counted, false, panelDraws, figures.languageScoreboardDraws);
        SwitchPanelTab(panelState, PanelTab::left);
        const long leftAllocations = MeasureInLanguage(device, counted, false, leftDraws, figures.languageScoreboardDraws);
        SwitchPanelTab(panelState, PanelTab::online);
        const long windowAllocations =
            MeasureInLanguage(device, counted, true, windowDraws, figures.languageSettingsDraws);
        std::printf("  %-6s draw calls %ld / %ld / %ld, allocations %ld / %ld / %ld\n",
                    FormatLanguage(settings.language), panelDraws, leftDraws, windowDraws, panelAllocations,
                    leftAllocations, windowAllocations);
    }
    ForgetLeftPlayers();
    settings.language = AutoLanguage;
    settingsMode.open = false;
}

// The frame with the panel as it stands now: its time, its draw calls and its allocations.
void MeasureShownFrame(IDirect3DDevice9* device, long& draws, double& allocationsPerFrame)
{
    const double shown = MicrosecondsPerCall([&] { DrawFrame(device, true); }, 0.5);
    std::printf("  frame with the panel shown      %9.1f us\n", shown);
    if (CountDrawCalls(device)) {
        draws = DrawCallsOfFrame(device, true, false);
        std::printf("  device draw calls per frame: %ld\n", draws);
    }
    allocationsPerFrame = AllocationsPerShownFrame(device);
}

// The panel in find mode with a query typed: the field, its text, its cross, 11 of 40 rows.
void BenchFindMode(IDirect3DDevice9* device)
{
    std::printf("Overlay pass in find mode, query \"player_1\"\n");
    StartFindMode(panelState);
    SetFindQuery(panelState, "player_1");
    MeasureShownFrame(device, figures.findDraws, figures.findAllocationsPerFrame);
    EndFindMode(panelState, false);
}

// The panel with the player menu open on a row, its second item picked.
void BenchPlayerMenu(IDirect3DDevice9* device)
{
    std::printf("Overlay pass with the player menu open\n");
    OpenPlayerMenu(panelState, playerSnapshot.rows[5], MenuAnchor{900.0f, 400.0f, 385.0f, 415.0f});
    panelState.menu.picked = 1;
    MeasureShownFrame(device, figures.menuDraws, figures.menuAllocationsPerFrame);
    ClosePlayerMenu(panelState);
}

// The "Left" tab with a full list: the hundred players who left, 22 of them drawn.
void BenchLeftTab(IDirect3DDevice9* device)
{
    std::printf("Overlay pass on the \"Left\" tab, %d players who left\n", maxLeftPlayers);
    FillLeftPlayers();
    SwitchPanelTab(panelState, PanelTab::left);
    MeasureShownFrame(device, figures.leftDraws, figures.leftAllocationsPerFrame);
    SwitchPanelTab(panelState, PanelTab::online);
    ForgetLeftPlayers();
}

}  // namespace

// The settings window freezes the player's controls through the game's variables as well.
void ReserveGameVariables()
{
    benchWindow = CreateBenchWindow();
    MakeGameMemoryUsable(game::mainWindowHandle, 4);
    MakeGameMemoryUsable(game::controlsFrozenByte, 1);
    MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize);
}

void PrintOverlaySummary()
{
    std::printf("scoreboard draw calls: %ld\n", figures.scoreboardDraws);
    std::printf("settings draw calls: %ld\n", figures.settingsDraws);
    std::printf("frame shown/hidden: %.2f\n", figures.shownOverHidden);
}

void PrintAllocationSummary()
{
    std::printf("allocations per shown frame: %.2f\n", figures.allocationsPerFrame);
    std::printf("allocations per shown frame with a query: %.2f\n", figures.findAllocationsPerFrame);
    std::printf("allocations per shown frame with the menu: %.2f\n", figures.menuAllocationsPerFrame);
}

void PrintFindSummary() { std::printf("find draw calls: %ld\n", figures.findDraws); }

void PrintMenuSummary() { std::printf("menu draw calls: %ld\n", figures.menuDraws); }

void PrintLanguageSummary()
{
    std::printf("scoreboard draw calls in any language: %ld\n", figures.languageScoreboardDraws);
    std::printf("settings draw calls in any language: %ld\n", figures.languageSettingsDraws);
    std::printf("allocations per shown frame in any language: %.2f\n", figures.languageAllocationsPerFrame);
}

void PrintLeftTabSummary()
{
    std::printf("left tab draw calls: %ld\n", figures.leftDraws);
    std::printf("allocations per shown frame on the left tab: %.2f\n", figures.leftAllocationsPerFrame);
}

void BenchOverlay()
{
    std::printf("Overlay pass, %ux%u, 40 players, 22 rows shown\n", width, height);
    if (!MakeGameMemoryUsable(game::mainWindowHandle, 4)) {
        MEMORY_BASIC_INFORMATION info = {};
        VirtualQuery(reinterpret_cast<void*>(game::mainWindowHandle), &info, sizeof info);
        std::printf("  skipped: the game's window variable cannot be placed in this process (state 0x%lx, "
                    "protection 0x%lx, allocation at %p)\n",
                    info.State, info.Protect, info.AllocationBase);
        return;
    }
    WriteU32(game::mainWindowHandle, 0);  // no game window: the panel's window hook stays out
    BenchDevice b = CreateBenchDevice();
    if (b.device == nullptr) {
        std::printf("  skipped: no Direct3D 9 device\n");
        return;
    }
    UseAddFontFunction(AddFontMemResourceEx);
    settings.maxRows = 22;
    FillRows(40);

    const double hidden = MicrosecondsPerCall([&] { DrawFrame(b.device, false); }, 0.5);
    const double shown = MicrosecondsPerCall([&] { DrawFrame(b.device, true); }, 0.5);
    figures.shownOverHidden = shown / hidden;
    std::printf("  frame with the panel hidden     %9.1f us\n", hidden);
    std::printf("  frame with the panel shown      %9.1f us (+%.1f us for the panel, %.2f x hidden)\n", shown,
                shown - hidden, shown / hidden);
    const double window = MicrosecondsPerCall([&] { DrawFrame(b.device, false, true); }, 0.5);
    std::printf("  frame with the settings window  %9.1f us (+%.1f us for the window)\n", window, window - hidden);
    const double piecemeal = MicrosecondsPerCall([&] { DrawFrame(b.device, true, false, true); }, 0.5);
    std::printf("  panel shown without the batch   %9.1f us (%.2f x hidden)\n", piecemeal, piecemeal / hidden);
    PrintDrawCalls(b.device);

    figures.allocationsPerFrame = AllocationsPerShownFrame(b.device);
    BenchFindMode(b.device);
    BenchPlayerMenu(b.device);
    BenchLeftTab(b.device);
    BenchLanguages(b.device);

    settingsMode.open = false;
    ReleaseOverlayDeviceObjects();
    b.device->Release();
    b.d3d->Release();
    DestroyWindow(b.window);
    benchWindow = nullptr;
}

/*
 * Drives one run of the simulated game, from the start record to the exit record. Set-up prepares
 * and patches the game's calls, loads the plug-ins and then creates the window and device, whose
 * pointers go to the fixed game addresses. A turn of the frame loop runs the timeline's due
 * actions, pumps messages, draws and paces. The client is loaded inside that loop once its delay
 * has passed; until then activeClient is null, and the code that uses it checks for that. Device
 * resets come back in through ReleaseDeviceObjects and RestoreDeviceObjects.
 */
#include "sim/host/game_session.h"

#include "sim/common/event_sink.h"
#include "sim/host/backdrop.h"
#include "sim/host/desktop_ready.h"
#include "sim/host/event_log.h"
#include "sim/host/game_calls.h"
#include "sim/host/game_clock.h"
#include "sim/host/game_device.h"
#include "sim/host/game_environment.h"
#include "sim/host/host_d3dx.h"
#include "sim/host/game_memory_map.h"
#include "sim/host/game_render_state.h"
#include "sim/host/game_watch.h"
#include "sim/host/game_window.h"
#include "sim/host/modules.h"
#include "sim/host/other_window.h"
#include "sim/host/player_keys.h"
#include "sim/host/text_recorder.h"
#include "sim/host/timeline.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Null until LoadClientWhenDue has loaded a client, and for the whole run when the scenario has
// none.
const SimClientApi* activeClient;
// Filled by FillClientConfig once the window exists and before the loop can load the client.
SimClientConfig clientConfig;

// Hook that runs before a device reset. Direct3D 9 fails a Reset while default-pool resources are
// still held, so the host's and the client's objects both have to go first.
void ReleaseDeviceObjects()
{
    ReleaseBackdropObjects();
    if (activeClient != nullptr)
        activeClient->releaseDeviceObjects();
}

void RestoreDeviceObjects()
{
    if (activeClient != nullptr)
        activeClient->restoreDeviceObjects();
}

std::string ClientLabel(const Scenario& scenario)
{
    return scenario.clientVariant.empty() ? std::string("samp.dll") : "build " + scenario.clientVariant;
}

// An empty result means there is no client to load, which LoadClientWhenDue records as
// `client_absent`. A named variant "x" gives clients\x\samp.dll unchecked; without a variant, the
// samp.dll beside the host counts only if it exists.
std::string ClientPath(const Scenario& scenario)
{
    if (scenario.clientVariant == "none")
        return "";
    if (!scenario.clientVariant.empty())
        return HostFolder() + "clients\\" + scenario.clientVariant + "\\samp.dll";
    const std::string beside = HostFolder() + "samp.dll";
    return GetFileAttributesA(beside.c_str()) != INVALID_FILE_ATTRIBUTES ? beside : "";
}

void FillClientConfig(const Scenario& scenario, HWND window)
{
    clientConfig = SimClientConfig{};
    clientConfig.window = window;
    clientConfig.inputObjectDelayMs = scenario.inputObjectDelayMs;
    // strncpy adds no terminator when the name fills all 639 characters; the zeroed config leaves
    // the 640th byte as one.
    strncpy(clientConfig.serverName, scenario.serverName.c_str(), simMaxServerNameLength);
    clientConfig.hasLocalPlayer = scenario.hasLocalPlayer;
    clientConfig.localPlayer = scenario.localPlayer;
    // playerCount starts at 0 from the reset above and doubles as the next free index. Players
    // past the 1004th are dropped, which keeps the write inside the array.
    for (const SimPlayerSpec& player : scenario.players)
        if (clientConfig.playerCount < simMaxPlayers)
            clientConfig.players[clientConfig.playerCount++] = player;
}

// Called before the environment changes and before any plug-in loads. The main_thread value is the
// thread that also runs the frame loop.
void RecordStart(const Scenario& scenario)
{
    EventFields fields;
    fields.Hex("image_base", reinterpret_cast<uintptr_t>(GetModuleHandleW(nullptr)))
        .Int("main_thread", GetCurrentThreadId())
        .Hex("game_object", GameFrameObjectAddress())
        .Hex("frame_function", GameFrameFunctionAddress())
        .Hex("before_reset_function", GameBeforeResetAddress())
        .Hex("after_reset_function", GameAfterResetAddress())
        .Str("client", scenario.clientVariant).Int("width", scenario.width)
        .Int("height", scenario.height).Int("players", scenario.players.size())
        .Int("double_click_ms", scenario.doubleClickMs).Bool("d3dx", IsHostD3dxAvailable())
        .Int("acp", GetACP());
    RecordSimEvent("start", fields);
}

// The client's pointer as the player saw it in the last frame.
struct PointerSeen {
    // False until the first frame is recorded, so that frame writes a record whichever state the
    // pointer is in.
    bool known;
    bool shown;
};
PointerSeen pointerSeen;

// The client's pointer as the player sees it at the end of each frame: recorded when it changes.
void RecordPointerShown(bool shown)
{
    if (pointerSeen.known && shown == pointerSeen.shown)
        return;
    pointerSeen = {true, shown};
    RecordSimEvent("pointer_shown", EventFields().Bool("shown", shown));
}

// Draws one frame in a fixed order: backdrop, client, the game's per-frame routine, ASI frame
// exports, pointer. Later drawing lands on top, so the pointer covers the rest.
void RenderFrame(GameTimeline& timeline)
{
    IDirect3DDevice9* device = GameDevice();
    // The reset goes through the game's own reset routine, not straight to the device, so that
    // whatever is chained into that bracket's call sites runs too.
    if (device->TestCooperativeLevel() == D3DERR_DEVICENOTRESET)
        ResetThroughPair(0);
    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    char status[160];
    snprintf(status, sizeof status, "San Andreas (simulated game)   client %s   frame %lld",
             activeClient != nullptr ? ClientLabel(*timeline.scenario).c_str() : "not loaded",
             static_cast<long long>(timeline.frame));
    // The game's own picture and the Present only where someone looks: a frame that takes a
    // screenshot, or every frame with `draw-every-frame` (watching a run by hand). Under an
    // emulated CPU filling the scene's pixels and presenting them cost most of a frame, and
    // nothing the plug-in does depends on them: its own drawing, the client's list, the pointer
    // and the text records are made in every frame.
    const bool looked = timeline.scenario->drawEveryFrame || !timeline.dueScreenshots.empty();
    if (looked)
        DrawBackdrop(device, timeline.frame, status);
    if (activeClient != nullptr)
        activeClient->frame(device);
    // Set after the client has drawn, so the client's own state changes are not counted as
    // differences made inside the routine.
    ApplyGameRenderState(device);
    if (!RunPerFrameRoutine())
        RecordSimEvent("frame_fn_missed");
    // Has to come before the restore, which would overwrite the differences it looks for.
    RecordChangedRenderState(device);
    RestoreHostRenderState(device);
    RunAsiFrameExports(device);
    const bool pointerShown = activeClient != nullptr && activeClient->isCursorShown();
    RecordPointerShown(pointerShown);
    if (pointerShown) {
        POINT pointer = {};
        GetCursorPos(&pointer);
        // GetCursorPos gives screen coordinates; drawing needs them relative to the window's
        // client area.
        ScreenToClient(GameWindow(), &pointer);
        DrawPointer(device, static_cast<float>(pointer.x), static_cast<float>(pointer.y));
    }
    device->EndScene();
    // Between EndScene and Present: the back buffer is complete here, and its contents are not
    // guaranteed after Present.
    SaveDueScreenshots(timeline);
    if (looked)
        device->Present(nullptr, nullptr, nullptr, nullptr);
    EndTextRecordingFrame();
}

// Makes a single attempt, in the first frame at or past the delay, then applies the scenario's
// start faults at once, before that frame's actions and drawing.
void LoadClientWhenDue(const Scenario& scenario, DWORD startTick, bool& attempted)
{
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x00000100 is
    // 0x200, or 512 ms.
    if (attempted || GetTickCount() - startTick < scenario.clientDelayMs)
        return;
    attempted = true;
    const std::string path = ClientPath(scenario);
    if (path.empty()) {
        RecordSimEvent("client_absent");
        return;
    }
    activeClient = LoadClient(path, clientConfig);
    for (const auto& fault : scenario.startFaults) {
        // With no client loaded the fault is still recorded, with ok false.
        const bool known = activeClient != nullptr &&
                           activeClient->injectFault(fault.first.c_str(), fault.second) != 0;
        RecordSimEvent("fault", EventFields().Str("target", fault.first).Int("id", fault.second)
                                    .Bool("ok", known));
    }
}

// Frames start at least 1/fps apart by the performance counter. GetTickCount moves in steps as
// coarse as 16 ms under Wine, which let frames through faster than the cap (97 a second at
// `fps 60`), and it stands still under `clock stop`.
void PaceFrame(const Scenario& scenario, int64_t frameStartCount)
{
    if (scenario.fpsCap <= 0)
        return;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // With a 10 MHz counter and a cap of 60, a frame lasts 166666 counts. If 25000 are left, the
    // loop sleeps 2 ms, then reads the counter again, since Sleep may wake late.
    const int64_t due = frameStartCount + frequency.QuadPart / scenario.fpsCap;
    for (int64_t left = due - ReadRealPerformanceCounter(); left > 0; left = due - ReadRealPerformanceCounter())
        Sleep(static_cast<DWORD>(left * 1000 / frequency.QuadPart));  // the last part of a ms: Sleep(0)
}

// Shows whether a module that subclassed the window has given it back: is_game is true only when
// the host's own procedure is installed again.
void RecordWindowProcedure(const char* stage)
{
    const bool isGame = GetWindowLongPtrA(GameWindow(), GWLP_WNDPROC) ==
                        reinterpret_cast<LONG_PTR>(GameWindowProcedure());
    RecordSimEvent("window_proc", EventFields().Str("stage", stage).Bool("is_game", isGame));
}

// Plug-ins go before the client, the reverse of their window hooks' usual order, with the window
// procedure recorded after each step. Device objects are released before the device, and the
// device before its window.
void ShutDown(int exitCode, int64_t frames)
{
    RecordSimEvent("shutdown_begin");
    UnloadAsiModules();
    RecordWindowProcedure("after_plugins");
    if (activeClient != nullptr)
        activeClient->stop();
    RecordWindowProcedure("after_client");
    CloseOtherWindow();
    ReleaseBackdropObjects();
    ReleaseGameDevice();
    DestroyGameWindow();
    RecordSimEvent("exit", EventFields().Int("code", exitCode).Int("frames", frames));
}

// Calls another mod has already taken over before ours load (their sites hold no call).
void NopCallSites(const Scenario& scenario)
{
    for (const auto& site : scenario.noppedCallSites) {
        const uintptr_t address =
            site.first == "frame" ? GAME_FRAME_CALL_SITE : ResetCallSite(site.second, site.first == "after");
        RecordSimEvent("call_site_nopped", EventFields().Str("site", site.first).Int("pair", site.second)
                                               .Hex("address", address).Bool("ok", NopGameCallSite(address, site.first == "before")));
    }
}

}  // namespace

int RunGameSession(const Scenario& scenario, const std::string& screenshotFolder)
{
    RecordStart(scenario);
    for (const EnvironmentChange& change : scenario.environment)
        ApplyEnvironmentChange(change);
    const DWORD desktopWaitStart = GetTickCount();
    int explorerStarts = 0;
    const bool desktopReady = EnsureDesktopReady(300000, &explorerStarts);
    RecordSimEvent("desktop", EventFields().Bool("ready", desktopReady)
                                  .Int("explorer_starts", explorerStarts)
                                  .Int("waited_ms", GetTickCount() - desktopWaitStart));
    PrepareGameCalls({ReleaseDeviceObjects, ResetGameDevice, RestoreDeviceObjects},
                     GamePresentParameters());
    // Both this and the foreign chain must precede LoadAsiModules, so that the plug-ins find the
    // call sites already changed.
    NopCallSites(scenario);
    if (scenario.foreignChainMask != 0)
        ChainForeignModule(scenario.foreignChainMask);
    if (scenario.doubleClickMs != 0)
        SystemParametersInfoA(SPI_SETDOUBLECLICKTIME, scenario.doubleClickMs, nullptr, 0);
    for (const SiblingCopy& copy : scenario.siblings)
        CopySiblingModule(copy);
    LoadAsiModules();

    HWND window = CreateGameWindow(scenario.windowX, scenario.windowY, scenario.width, scenario.height);
    if (window == nullptr || !CreateGameDevice(window, scenario.width, scenario.height)) {
        RecordSimEvent("exit", EventFields().Int("code", exitNoDevice).Bool("window", window != nullptr)
                                   .Int("last_error", GetLastError()));
        return exitNoDevice;
    }
    GameVariable<HWND>(GAME_WINDOW_HANDLE) = window;
    GameVariable<IDirect3DDevice9*>(GAME_DEVICE_POINTER) = GameDevice();
    FillClientConfig(scenario, window);

    const DWORD startTick = GetTickCount();
    bool clientAttempted = false;
    GameTimeline timeline;
    timeline.scenario = &scenario;
    timeline.screenshotFolder = screenshotFolder;
    int exitCode = exitOk;
    for (int64_t frame = 0; frame < scenario.maxFrames; ++frame) {
        const DWORD frameStart = GetTickCount();
        const int64_t frameStartCount = ReadRealPerformanceCounter();
        // Moved once, ahead of the frame's work, so all modules read the same stepped value
        // throughout the frame.
        AdvanceSteppedPerformanceCounter();
        SetEventFrame(frame);
        timeline.frame = frame;
        // Time added by `clock forward` is taken off: 60500 ms since the start with 60000
        // forwarded counts as 500.
        if (frameStart - startTick - ForwardedGameClockMs() > scenario.timeoutMs) {
            RecordSimEvent("timeout", EventFields().Int("timeout_ms", scenario.timeoutMs));
            exitCode = exitTimedOut;
            break;
        }
        // Must come before client, timeline and plug-in code runs, since RecordGameChanges at the
        // frame's end reports differences from these values.
        SetWatchedGameValues();
        LoadClientWhenDue(scenario, startTick, clientAttempted);
        timeline.client = activeClient;
        // Either one ends the run: the timeline by returning false, or a closed window. Messages
        // are not pumped once the timeline has ended it.
        if (!RunDueActions(timeline) || !PumpGameMessages())
            break;
        ReadPlayerKeys();
        RenderFrame(timeline);
        RecordGameChanges();
        PaceFrame(scenario, frameStartCount);
    }
    // A failed timeline replaces any exit code set in the loop.
    if (timeline.failed)
        exitCode = exitBadScenario;
    ShutDown(exitCode, timeline.frame + 1);
    return exitCode;
}

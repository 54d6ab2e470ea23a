// SimProbe.asi: loaded into the simulated game in place of the plug-in, it checks that the
// world looks as the plug-in expects. It waits for samp.dll like the plug-in, then records the
// build, the code shapes its scans find, and installs a frame hook and a reset chain of its
// own. The chat command "/probe WHAT" runs one check on the game's main thread:
// players | send ID | cursor show|hide | close | shown | server, and the plug-in's reset chain:
// plugin-chain | faulting-chain | deactivate-chain.
#include "client/client_build.h"
#include "game/device_reset_chain.h"
#include "plugin/device_objects.h"
#include "plugin/frame_pass.h"
#include "sim/chain/reset_chain.h"
#include "sim/common/code_patch.h"
#include "sim/common/event_sink.h"
#include "sim/probe/code_scans.h"
#include "sim/probe/probe_client.h"
#include "sim/probe/probe_state.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

ProbeFindings probeFindings;

extern "C" {
extern volatile uintptr_t probePreviousFrame __asm__("sim_probe_previous_frame");
void ProbeFrameHook() __asm__("sim_probe_frame_hook");
void RecordProbeFrame(void* game) __asm__("sim_probe_on_frame");
}

namespace {

constexpr uintptr_t frameCallSite = 0x53EBA2;
constexpr uint32_t allResetPairs = (1u << resetPairCount) - 1;

HANDLE startupThread;
volatile bool stopRequested;

uintptr_t Rva(uintptr_t address)
{
    return address != 0 ? address - probeFindings.clientBase : 0;
}

void RecordProbeReset(int pair, bool after)
{
    RecordSimEvent("probe_reset", EventFields().Int("pair", pair).Bool("after", after));
}

// The plug-in's own installation of its reset chain, run twice in the game: the first rewrites
// the 26 sites (over the probe's chain), the second must leave them alone.
void InstallThePluginsResetChainTwice()
{
    const int first = InstallDeviceResetChain(ReleaseOverlayDeviceObjects);
    const int second = InstallDeviceResetChain(ReleaseOverlayDeviceObjects);
    RecordSimEvent("probe_plugin_chain", EventFields().Int("first", first).Int("second", second));
}

// Callbacks that record their run, then fault, for the plug-in's chain at the game's sites.
void RecordThenFault(bool after)
{
    RecordSimEvent("probe_plugin_callback", EventFields().Bool("after", after));
    *static_cast<volatile int*>(nullptr) = 0;
}
void FaultingBeforeCallback() { RecordThenFault(false); }
void FaultingAfterCallback() { RecordThenFault(true); }

// The plug-in's thunks at the game's 26 sites (over the probe's chain) with faulting callbacks.
// Not together with plugin-chain: the thunks of one module serve one chain.
void InstallThePluginsChainWithFaultingCallbacks()
{
    const int sites = InstallDeviceResetChainAt(game::resetBeforeSites, game::resetAfterSites,
                                                FaultingBeforeCallback, FaultingAfterCallback);
    RecordSimEvent("probe_faulting_chain", EventFields().Int("sites", sites));
}

void DeactivateThePluginsChain()
{
    DeactivateDeviceResetCallbacks();
    RecordSimEvent("probe_chain_deactivated");
}

void RunProbeCommand(const char* parameters)
{
    RecordSimEvent("probe_command", EventFields().Str("parameters", parameters)
                                        .Int("thread", GetCurrentThreadId()));
    if (strcmp(parameters, "players") == 0)
        RecordPoolPlayers();
    else if (strncmp(parameters, "send ", 5) == 0)
        SendClickPlayerThroughClient(atoi(parameters + 5));
    else if (strcmp(parameters, "cursor show") == 0 || strcmp(parameters, "cursor hide") == 0)
        SetClientCursorThroughBook(strcmp(parameters, "cursor show") == 0);
    else if (strcmp(parameters, "close") == 0)
        CloseClientScoreboardThroughBook();
    else if (strcmp(parameters, "shown") == 0)
        RecordScoreboardRequested();
    else if (strcmp(parameters, "server") == 0)
        RecordServerName();
    else if (strcmp(parameters, "plugin-chain") == 0)
        InstallThePluginsResetChainTwice();
    else if (strcmp(parameters, "faulting-chain") == 0)
        InstallThePluginsChainWithFaultingCallbacks();
    else if (strcmp(parameters, "deactivate-chain") == 0)
        DeactivateThePluginsChain();
}

HMODULE WaitForClient()
{
    for (int attempt = 0; attempt < 3600 && !stopRequested; ++attempt) {
        if (HMODULE client = GetModuleHandleA("samp.dll"))
            return client;
        Sleep(50);
    }
    return nullptr;
}

void RecordBuild()
{
    uint32_t entryRva = 0;
    const bool headersRead = ReadEntryPointRva(reinterpret_cast<HMODULE>(probeFindings.clientBase), &entryRva);
    RecordSimEvent("probe_build", EventFields().Int("build", probeFindings.build)
                                      .Hex("entry_rva", entryRva).Bool("headers_read", headersRead)
                                      .Hex("base", probeFindings.clientBase));
}

void ScanClientCode()
{
    const RoutineSearch routine = SearchScoreboardRoutine(probeFindings.clientBase);
    probeFindings.routine = routine.routine;
    EventFields fields;
    fields.Hex("format_rva", Rva(routine.formatString)).Int("format_section", routine.formatSection)
        .Hex("push_rva", Rva(routine.push)).Hex("routine_rva", Rva(routine.routine));
    if (routine.routine != 0) {
        const BitStreamSearch bits = SearchBitStreamCalls(routine.routine, probeFindings.build);
        probeFindings.refreshCall = SearchRefreshCall(routine.routine);
        probeFindings.bitStreamInit = bits.init;
        probeFindings.bitStreamWrite = bits.write;
        probeFindings.bitStreamFree = bits.free;
        probeFindings.netInterfaceOffset = bits.netInterfaceOffset;
        probeFindings.bitStreamCallsFound = bits.found;
        fields.Str("routine_bytes", HexBytes(reinterpret_cast<const void*>(routine.routine), 8))
            .Hex("refresh_rva", Rva(probeFindings.refreshCall))
            .Bool("bitstream_found", bits.found).Hex("bitstream_init_rva", Rva(bits.init))
            .Hex("bitstream_write_rva", Rva(bits.write)).Hex("bitstream_free_rva", Rva(bits.free))
            .Int("net_interface_offset", bits.netInterfaceOffset);
    }
    RecordSimEvent("probe_scan", fields);
}

void InstallProbeHooks()
{
    const bool opcodeOk = IsRelativeCall(frameCallSite);
    const bool hooked = RedirectRelativeCallSite(
        frameCallSite, reinterpret_cast<uintptr_t>(&ProbeFrameHook), &probePreviousFrame);
    RecordSimEvent("probe_frame_hook", EventFields().Bool("opcode_ok", opcodeOk).Bool("installed", hooked)
                                           .Hex("previous", probePreviousFrame));
    const int sites = ChainResetSites(allResetPairs, RecordProbeReset);
    RecordSimEvent("probe_reset_chain", EventFields().Int("sites", sites));
}

void RegisterCommandWithRetries()
{
    bool registered = false;
    for (int attempt = 0; attempt < 300 && !registered && !stopRequested; ++attempt) {
        registered = RegisterProbeCommand(RunProbeCommand);
        if (!registered)
            Sleep(100);
    }
    RecordSimEvent("probe_command_registered", EventFields().Bool("ok", registered));
}

DWORD WINAPI ProbeStartup(LPVOID)
{
    HMODULE client = WaitForClient();
    if (client == nullptr)
        return 0;
    Sleep(300);
    probeFindings.clientBase = reinterpret_cast<uintptr_t>(client);
    probeFindings.build = DetectClientBuild();
    RecordBuild();
    ScanClientCode();
    InstallProbeHooks();
    if (probeFindings.build != 0)
        RegisterCommandWithRetries();
    RecordSimEvent("probe_ready", EventFields().Int("build", probeFindings.build));
    return 0;
}

}  // namespace

void RecordProbeFrame(void* game)
{
    RecordSimEvent("probe_frame", EventFields().Hex("this", reinterpret_cast<uintptr_t>(game)));
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        startupThread = CreateThread(nullptr, 0, ProbeStartup, nullptr, 0, nullptr);
    } else if (reason == DLL_PROCESS_DETACH) {
        stopRequested = true;
        if (startupThread != nullptr) {
            WaitForSingleObject(startupThread, 1000);
            CloseHandle(startupThread);
        }
    }
    return TRUE;
}

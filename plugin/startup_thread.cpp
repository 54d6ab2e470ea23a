#include "plugin/startup_thread.h"

#include "client/client_module.h"
#include "client/client_operations.h"
#include "client/scoreboard_detour.h"
#include "client/scoreboard_discovery.h"
#include "game/device_reset_chain.h"
#include "game/frame_hook.h"
#include "game/game_addresses.h"
#include "plugin/device_objects.h"
#include "plugin/frame_pass.h"
#include "plugin/plugin_life.h"
#include "settings_ui/settings_mode.h"

namespace {

constexpr int clientWaitAttempts = 600;  // about 30 s
constexpr DWORD clientWaitSleep = 50;
constexpr DWORD settleSleep = 300;        // let the client finish its own start-up
constexpr int commandAttempts = 120;      // about 12 s for the client to create its input
constexpr DWORD commandRetrySleep = 100;

HMODULE WaitForClient()
{
    for (int attempt = 0; attempt < clientWaitAttempts; ++attempt) {
        if (IsStopRequested())
            return nullptr;
        if (HMODULE client = GetModuleHandleA("samp.dll"))
            return client;
        Sleep(clientWaitSleep);
    }
    return nullptr;
}

// The client's own list routine: found, read for what the plug-in needs, then detoured.
void DetourClientScoreboard()
{
    const uintptr_t routine = FindScoreboardRoutine(loadedClient);
    if (routine == 0)
        return;
    DiscoverBitStreamCalls(routine, loadedClient);
    FindScoreboardRefreshCall(routine, loadedClient);
    InstallScoreboardDetour(routine);
}

// The client accepts commands only once it has created its input object.
void RegisterSettingsCommands()
{
    for (int attempt = 0; attempt < commandAttempts; ++attempt) {
        if (IsStopRequested())
            return;
        if (RegisterClientCommand(loadedClient, "modtab", ToggleSettingsCommand)) {
            RegisterClientCommand(loadedClient, "scoreboard", ToggleSettingsCommand);
            return;
        }
        Sleep(commandRetrySleep);
    }
}

void RunStartupSteps()
{
    HMODULE client = WaitForClient();
    if (client == nullptr || IsStopRequested())
        return;
    Sleep(settleSleep);
    if (IsStopRequested())
        return;

    loadedClient = DescribeClient(client);

    // The patches go in whatever the build; an unknown build only gets no chat commands.
    InstallFrameHook(game::frameCallSite, RunPluginFrame);
    InstallDeviceResetChain(PrepareForDeviceReset);
    DetourClientScoreboard();
    if (loadedClient.build != 0)
        RegisterSettingsCommands();
}

}  // namespace

// The thread owns one reference to the plug-in (taken at attach) and gives it back as its very
// last act: a host that frees the plug-in while the thread still waits for the client cannot
// unmap the code the thread is sleeping in. Once a patch is in, the module is pinned anyway.
DWORD WINAPI StartupThread(LPVOID moduleReference)
{
    RunStartupSteps();
    if (moduleReference != nullptr)
        FreeLibraryAndExitThread(static_cast<HMODULE>(moduleReference), 0);
    return 0;
}

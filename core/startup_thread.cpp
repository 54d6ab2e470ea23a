/*
 * Waits on a separate thread until the game client's module is loaded, then stores its handle and
 * detected build in the shared globals. A stop request seen at one of the checks ends the thread
 * with both globals untouched.
 */
#include "core/startup_thread.h"

#include "client/client_build.h"
#include "core/lifecycle.h"

namespace {

// 600 attempts with 50 ms sleeps between them make 30,000 ms.
constexpr int clientWaitAttempts = 600;  // about 30 s
constexpr DWORD clientWaitSleep = 50;
constexpr DWORD settleSleep = 300;        // let the client finish its own start-up

HMODULE WaitForClient()
{
    for (int attempt = 0; attempt < clientWaitAttempts; ++attempt) {
        if (stopRequested)
            return nullptr;
        if (HMODULE client = GetModuleHandleA("samp.dll"))
            return client;
        Sleep(clientWaitSleep);
    }
    return nullptr;
}

}  // namespace

DWORD WINAPI StartupThread(LPVOID)
{
    HMODULE client = WaitForClient();
    if (client == nullptr || stopRequested)
        return 0;
    Sleep(settleSleep);
    // Checked again because a stop may have been requested during the settling sleep.
    if (stopRequested)
        return 0;

    sampBase = client;
    activeBuild = DetectClientBuild();
    return 0;
}

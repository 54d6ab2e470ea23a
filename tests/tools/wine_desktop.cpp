// Brings up Wine's desktop process (explorer) before any test opens a window, and waits until it
// serves. A process's first window starts the desktop and waits 10 s for it; under an emulated
// CPU it needs longer, and a process that missed it has no display driver for good. This
// program only imports kernel32 and advapi32, so it cannot start the desktop by accident: it
// starts it explicitly, waits for the display driver to be registered, then for the desktop's
// message loop. Exit code 0: the desktop serves (or this is not Wine); 1: it did not come up.
#include <windows.h>

#include <cstdio>

namespace {

constexpr DWORD driverWaitMs = 300000;
constexpr DWORD idleWaitMs = 120000;

bool IsWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// The desktop registers its display driver under a volatile key named by a new GUID each
// session: any "Video\{guid}\0000" with a GraphicsDriver value means it has loaded one.
bool IsDisplayDriverRegistered()
{
    HKEY video;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Video", 0, KEY_READ, &video) != 0)
        return false;
    bool found = false;
    char name[128];
    for (DWORD i = 0; !found; ++i) {
        DWORD length = sizeof name;
        if (RegEnumKeyExA(video, i, name, &length, nullptr, nullptr, nullptr, nullptr) != 0)
            break;
        char path[160];
        std::snprintf(path, sizeof path, "%s\\0000", name);
        found = RegGetValueA(video, path, "GraphicsDriver", RRF_RT_REG_SZ, nullptr, nullptr, nullptr) == 0;
    }
    RegCloseKey(video);
    return found;
}

// Explorer's standard handles go to NUL, so it holds no pipe of the test runner open.
bool StartDesktop(PROCESS_INFORMATION& process)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    char commandLine[] = "C:\\windows\\system32\\explorer.exe /desktop";
    bool started = CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr, nullptr,
                                  &startup, &process) != 0;
    CloseHandle(nul);
    return started;
}

// Loaded only now: by this time the desktop window exists, so user32 finds it.
bool WaitUntilServing(HANDLE process)
{
    using WaitForInputIdleFunction = DWORD(WINAPI*)(HANDLE, DWORD);
    HMODULE user32 = LoadLibraryA("user32.dll");
    auto waitForInputIdle = user32 != nullptr ? reinterpret_cast<WaitForInputIdleFunction>(
                                                    GetProcAddress(user32, "WaitForInputIdle"))
                                              : nullptr;
    return waitForInputIdle != nullptr && waitForInputIdle(process, idleWaitMs) != WAIT_FAILED;
}

}  // namespace

int main()
{
    if (!IsWine())
        return 0;
    if (IsDisplayDriverRegistered()) {
        std::printf("wine_desktop: already up\n");
        return 0;
    }
    PROCESS_INFORMATION process = {};
    if (!StartDesktop(process)) {
        std::printf("wine_desktop: cannot start explorer (error %lu)\n", GetLastError());
        return 1;
    }
    DWORD start = GetTickCount();
    while (!IsDisplayDriverRegistered() && GetTickCount() - start < driverWaitMs &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
        Sleep(200);
    bool ready = IsDisplayDriverRegistered() && WaitUntilServing(process.hProcess);
    std::printf("wine_desktop: %s after %lu ms\n", ready ? "desktop serving" : "no desktop", GetTickCount() - start);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ready ? 0 : 1;
}

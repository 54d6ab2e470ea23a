// Brings up Wine's desktop process (explorer) before any test opens a window.
//
// The first window of a session starts explorer and waits 10 s for it; under an emulated CPU
// explorer needs longer, and the process that asked has no display driver for good, although
// explorer itself goes on starting. So this program never opens a window itself: it runs
// itself as a child that tries to, again and again, until one child succeeds. The registry is no
// guide here: the keys explorer writes can be left over from an earlier session.
// On a heavily loaded machine a process can still miss the desktop's answers now and then; this
// program only prepares the session, so it always exits 0 and says what it saw: the tests that
// need a window fail on their own when there is none.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD totalWaitMs = 150000;
constexpr DWORD childWaitMs = 180000;
constexpr DWORD retrySleepMs = 3000;

bool IsWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// In the child: user32 is loaded only now, so that the parent never starts a desktop itself.
bool CanCreateWindow()
{
    using CreateWindowFunction = HWND(WINAPI*)(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU,
                                               HINSTANCE, LPVOID);
    using DestroyWindowFunction = BOOL(WINAPI*)(HWND);
    HMODULE user32 = LoadLibraryA("user32.dll");
    if (user32 == nullptr)
        return false;
    auto create = reinterpret_cast<CreateWindowFunction>(GetProcAddress(user32, "CreateWindowExA"));
    auto destroy = reinterpret_cast<DestroyWindowFunction>(GetProcAddress(user32, "DestroyWindow"));
    HWND window = create != nullptr ? create(0, "STATIC", "", 0, 0, 0, 16, 16, nullptr, nullptr, nullptr, nullptr)
                                    : nullptr;
    if (window != nullptr && destroy != nullptr)
        destroy(window);
    return window != nullptr;
}

// Runs this program with --probe; standard handles to NUL so no pipe of the test runner is held.
bool RunProbeChild()
{
    char path[MAX_PATH];
    if (GetModuleFileNameA(nullptr, path, MAX_PATH) == 0)
        return false;
    char commandLine[MAX_PATH + 16];
    std::snprintf(commandLine, sizeof commandLine, "\"%s\" --probe", path);
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
    PROCESS_INFORMATION process = {};
    const bool started = CreateProcessA(nullptr, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                        &process) != 0;
    CloseHandle(nul);
    if (!started)
        return false;
    DWORD exitCode = 1;
    if (WaitForSingleObject(process.hProcess, childWaitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!IsWine())
        return 0;
    if (argc > 1 && std::strcmp(argv[1], "--probe") == 0)
        return CanCreateWindow() ? 0 : 1;
    const DWORD start = GetTickCount();
    for (int attempt = 1;; ++attempt) {
        if (RunProbeChild()) {
            std::printf("wine_desktop: windows open (attempt %d, %lu ms)\n", attempt, GetTickCount() - start);
            return 0;
        }
        if (GetTickCount() - start > totalWaitMs)
            break;
        Sleep(retrySleepMs);
    }
    std::printf("wine_desktop: no window could be opened in %lu ms\n", GetTickCount() - start);
    return 0;
}

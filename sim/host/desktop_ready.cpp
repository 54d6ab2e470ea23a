/*
 * Waits until a display device of this session is published, starting Explorer when it is not
 * running. EnsureDesktopReady polls for the published atom, which alone decides success; the
 * process list merely decides whether a start is due. The caller gets the number of start attempts
 * even on a timeout.
 */
#include "sim/host/desktop_ready.h"

#include <tlhelp32.h>

#include <cstring>
#include <string>

namespace {

constexpr DWORD explorerRestartMs = 30000;

bool IsExplorerRunning()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the structure size is set beforehand.
    entry.dwSize = sizeof entry;
    bool found = false;
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
        found = _stricmp(entry.szExeFile, "explorer.exe") == 0;
    CloseHandle(snapshot);
    return found;
}

// Explorer registers each display device's GUID (without braces) as a global atom of this
// session; the devices are listed under the Video key of the registry.
bool IsDisplayDevicePublished()
{
    HKEY video;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Video", 0, KEY_READ,
                      &video) != ERROR_SUCCESS)
        return false;
    bool published = false;
    char name[64];
    for (DWORD i = 0; !published; ++i) {
        // The call replaces the buffer size with the name's length, so it must be reset on every
        // pass.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(video, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (length < 3 || name[0] != '{' || name[length - 1] != '}')
            continue;
        // Drops the closing brace, and name + 1 skips the opening one: {AB} is looked up as AB.
        name[length - 1] = '\0';
        published = GlobalFindAtomA(name + 1) != 0;
    }
    RegCloseKey(video);
    return published;
}

void StartExplorer()
{
    char command[] = "\"C:\\windows\\system32\\explorer.exe\" /desktop";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
        // Closing the handles does not end Explorer; it keeps running on its own.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

}  // namespace

bool EnsureDesktopReady(DWORD timeoutMs, int* explorerStarts)
{
    *explorerStarts = 0;
    const DWORD start = GetTickCount();
    DWORD lastStart = 0;
    while (!IsDisplayDevicePublished()) {
        const DWORD now = GetTickCount();
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The check follows the atom test, so a ready desktop succeeds even with a zero timeout.
        if (now - start > timeoutMs)
            return false;
        // One start at a time: explorer needs a while before it shows in the process list.
        if ((*explorerStarts == 0 || now - lastStart > explorerRestartMs) && !IsExplorerRunning()) {
            StartExplorer();
            lastStart = now;
            ++*explorerStarts;
        }
        Sleep(250);
    }
    return true;
}

/*
 * Locates the test program through its own executable path, so results do not depend on the
 * working directory.
 */
#include "support/test_paths.h"

#include <windows.h>

std::string BinFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The + 1 keeps the backslash: C:\bin\t.exe gives C:\bin\.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::string ClientDllPath(const std::string& variant) { return BinFolder() + "clients\\" + variant + "\\samp.dll"; }

int RunSelfChild(const std::string& testName)
{
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" --gtest_also_run_disabled_tests --gtest_brief=1 --gtest_filter=" + testName;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // A child still running after two minutes reports STILL_ACTIVE (259), which a caller expecting
    // 0 counts as a failure, like the -1 above.
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

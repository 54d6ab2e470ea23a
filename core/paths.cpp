#include "core/paths.h"

#include <cstring>

namespace {

const char fallbackSettingsName[] = "Scoreboard.ini";
const char iniExtension[] = ".ini";
constexpr size_t iniLength = sizeof iniExtension - 1;

void UseFallback(char (&out)[MAX_PATH]) { std::memcpy(out, fallbackSettingsName, sizeof fallbackSettingsName); }

}  // namespace

HMODULE GetOwnModule()
{
    static HMODULE ownModule;
    if (ownModule == nullptr) {
        HMODULE found = nullptr;
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               reinterpret_cast<LPCSTR>(&GetOwnModule), &found))
            ownModule = found;
    }
    return ownModule;
}

void DeriveSettingsPath(const char* modulePath, DWORD length, char (&out)[MAX_PATH])
{
    // A failed or truncated lookup gives no trustworthy folder: use the bare name, which the
    // profile functions resolve in the Windows folder rather than beside some other file.
    if (length == 0 || length >= MAX_PATH) {
        UseFallback(out);
        return;
    }
    std::memcpy(out, modulePath, length);
    out[length] = '\0';

    // The extension's dot is only looked for in the file name: "C:\GTA.SA\Scoreboard" has none.
    const char* nameStart = out;
    for (const char* c = out; *c; ++c)
        if (*c == '\\' || *c == '/')
            nameStart = c + 1;
    const char* dot = std::strrchr(nameStart, '.');
    size_t stem = dot ? static_cast<size_t>(dot - out) : length;

    // ".ini" must fit whole; a cut-off extension would leave the plug-in's own path (or a prefix
    // of it), and a save would then write profile text into the plug-in file.
    if (stem + iniLength > MAX_PATH - 1) {
        UseFallback(out);
        return;
    }
    std::memcpy(out + stem, iniExtension, iniLength + 1);
}

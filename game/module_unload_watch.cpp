/*
 * Passes the loader's unload notices on to a single callback. Both ntdll functions are looked up
 * by name at run time, so a system without them gets false from the registration instead of a
 * failed load. The stored cookie marks the registration as live and is what ends it.
 */
#include "game/module_unload_watch.h"

namespace {

// The loader's notification record (ntdll's LDR_DLL_NOTIFICATION_DATA): the same for loads and
// unloads.
struct LoaderString {
    USHORT length, maximumLength;
    PWSTR buffer;
};
struct LoaderNotification {
    ULONG flags;
    const LoaderString* fullName;
    const LoaderString* baseName;
    void* base;
    ULONG imageSize;
};
constexpr ULONG moduleUnloaded = 2;  // LDR_DLL_NOTIFICATION_REASON_UNLOADED

using NotificationFn = VOID(CALLBACK*)(ULONG reason, const LoaderNotification* data, PVOID context);
using RegisterFn = LONG(NTAPI*)(ULONG flags, NotificationFn notification, PVOID context, PVOID* cookie);
using UnregisterFn = LONG(NTAPI*)(PVOID cookie);

struct UnloadWatch {
    ModuleUnloadCallback callback;
    PVOID cookie;  // null while not registered
};
UnloadWatch watch;

VOID CALLBACK OnLoaderNotification(ULONG reason, const LoaderNotification* data, PVOID)
{
    // Loads are reported here too and are dropped; the base address of an unloaded module is its
    // HMODULE.
    if (reason == moduleUnloaded && data != nullptr && watch.callback != nullptr)
        watch.callback(static_cast<HMODULE>(data->base));
}

FARPROC LoaderFunction(const char* name)
{
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr ? GetProcAddress(ntdll, name) : nullptr;
}

}  // namespace

bool WatchModuleUnloads(ModuleUnloadCallback callback)
{
    if (watch.cookie != nullptr)
        return true;
    auto registerNotification = reinterpret_cast<RegisterFn>(LoaderFunction("LdrRegisterDllNotification"));
    if (registerNotification == nullptr)
        return false;
    // Set before registering, because a notification can arrive on another thread before the call
    // returns.
    watch.callback = callback;
    PVOID cookie = nullptr;
    // A negative status means failure; watch.cookie then stays null, so a later call tries again.
    if (registerNotification(0, OnLoaderNotification, nullptr, &cookie) < 0 || cookie == nullptr)
        return false;
    watch.cookie = cookie;
    return true;
}

void StopWatchingModuleUnloads()
{
    if (watch.cookie == nullptr)
        return;
    if (auto unregisterNotification = reinterpret_cast<UnregisterFn>(LoaderFunction("LdrUnregisterDllNotification")))
        unregisterNotification(watch.cookie);
    watch.cookie = nullptr;
}

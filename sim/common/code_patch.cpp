/*
 * Reads and rewrites the five-byte near call at an address. The redirect hands back the old target
 * through its last argument, so a replacement can pass control on to it.
 */
#include "sim/common/code_patch.h"

#include <windows.h>

#include <cstring>

bool IsRelativeCall(uintptr_t site) { return *reinterpret_cast<const uint8_t*>(site) == 0xE8; }

uintptr_t RelativeCallTarget(uintptr_t site)
{
    int32_t displacement;
    memcpy(&displacement, reinterpret_cast<const void*>(site + 1), 4);
    // The displacement counts from the next instruction: a call at 0x1000 holding 0xFB reaches
    // 0x1100.
    return site + 5 + displacement;
}

bool RedirectRelativeCallSite(uintptr_t site, uintptr_t target, volatile uintptr_t* previous)
{
    DWORD oldProtection;
    if (!VirtualProtect(reinterpret_cast<void*>(site), 5, PAGE_EXECUTE_READWRITE, &oldProtection))
        return false;
    const bool isCall = IsRelativeCall(site);
    if (isCall) {
        *previous = RelativeCallTarget(site);
        *reinterpret_cast<volatile int32_t*>(site + 1) = static_cast<int32_t>(target - (site + 5));
        FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(site), 5);
    }
    VirtualProtect(reinterpret_cast<void*>(site), 5, oldProtection, &oldProtection);
    return isCall;
}

/*
 * Makes fixed game addresses readable and writable in the test process. MakeGameMemoryUsable walks
 * the pages a range touches, MakePageUsable takes the step that a page's state calls for, and
 * MakeControlsMemoryUsable does this for the controls data before writing starting values.
 */
#include "fake_game_memory.h"

#include "game/game_addresses.h"
#include "game/game_memory.h"

#include <windows.h>

namespace {

constexpr DWORD executableProtections = PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE
                                      | PAGE_EXECUTE_WRITECOPY;

bool MakePageUsable(uintptr_t page)
{
    MEMORY_BASIC_INFORMATION info = {};
    if (VirtualQuery(reinterpret_cast<void*>(page), &info, sizeof info) == 0)
        return false;
    if (info.State == MEM_FREE) {
        // Windows places reservations on 64 KB boundaries, so the whole block around the page is
        // taken; later pages in it are then found committed and writable.
        const uintptr_t region = page & ~uintptr_t{0xFFFF};
        return VirtualAlloc(reinterpret_cast<void*>(region), 0x10000, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE) != nullptr;
    }
    if (info.State == MEM_RESERVE)
        return VirtualAlloc(reinterpret_cast<void*>(page), 0x1000, MEM_COMMIT, PAGE_READWRITE) != nullptr;
    if (info.Protect & executableProtections)
        return false;  // never scribble over the test's own code
    if (info.Protect & (PAGE_READWRITE | PAGE_WRITECOPY))
        return true;
    DWORD old = 0;
    return VirtualProtect(reinterpret_cast<void*>(page), 0x1000, PAGE_READWRITE, &old) != 0;
}

}  // namespace

bool MakeGameMemoryUsable(uintptr_t address, uint32_t size)
{
    const uintptr_t first = address & ~uintptr_t{0xFFF};
    // Starting at the page boundary catches ranges that cross one: 4 bytes at 0x1FFE touch pages
    // 0x1000 and 0x2000.
    for (uintptr_t page = first; page < address + size; page += 0x1000)
        if (!MakePageUsable(page))
            return false;
    return true;
}

bool MakeControlsMemoryUsable()
{
    // The writes below would fault on an unusable page, so all three ranges come first.
    if (!MakeGameMemoryUsable(game::controlsFrozenByte, 1) ||
        !MakeGameMemoryUsable(game::controlsStateBlock, game::controlsStateSize) ||
        !MakeGameMemoryUsable(game::mainWindowHandle, 4))
        return false;
    WriteU32(game::mainWindowHandle, 0);
    WriteByte(game::controlsFrozenByte, 0);
    return true;
}

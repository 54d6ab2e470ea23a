/*
 * Reads, compares and writes raw addresses, and builds the code patches on top of those
 * primitives. The two displacement helpers are inverses and serve both the call redirect and the
 * jumps. Patches to existing code go through the same cycle: unprotect, write, flush, restore the
 * protection. A trampoline that is to keep the original instructions has to be created before
 * WriteJumpPatch overwrites them, since it copies whatever is there at the time.
 */
#include "game/game_memory.h"

#include <windows.h>

#include <cstring>

bool BytesEqual(uintptr_t address, const void* expected, uint32_t size)
{
    return std::memcmp(reinterpret_cast<const void*>(address), expected, size) == 0;
}

void WriteByte(uintptr_t address, uint8_t value) { *reinterpret_cast<volatile uint8_t*>(address) = value; }

void WriteU32(uintptr_t address, uint32_t value)
{
    *reinterpret_cast<volatile uint32_t*>(address) = value;
}

void FillBytes(uintptr_t address, uint8_t value, uint32_t size)
{
    std::memset(reinterpret_cast<void*>(address), value, size);
}

uintptr_t ReadRelativeTarget(uintptr_t site)
{
    // The signed cast lets the call reach backwards: at site 0x401000 a stored 0xFFFFFFFB is -5,
    // so the target is 0x401000 + 5 - 5 = 0x401000.
    return site + 5 + static_cast<int32_t>(ReadU32(site + 1));
}

int32_t RelativeDisplacement(uintptr_t site, uintptr_t target)
{
    // The subtraction may wrap below zero, and the cast turns that into a negative offset: site
    // 0x401000 and target 0x400F00 give -0x105.
    return static_cast<int32_t>(target - (site + 5));
}

bool RedirectRelativeCall(uintptr_t site, uintptr_t newTarget, volatile uintptr_t* savePrevious)
{
    DWORD oldProtect = 0;
    if (!VirtualProtect(reinterpret_cast<void*>(site), 5, PAGE_EXECUTE_READWRITE, &oldProtect))
        return false;
    if (ReadByte(site) != 0xE8) {
        // The page is already writable here, so the refusal path has to put the old protection
        // back too.
        VirtualProtect(reinterpret_cast<void*>(site), 5, oldProtect, &oldProtect);
        return false;
    }
    *savePrevious = ReadRelativeTarget(site);
    // The slot must be visible before a call can land in the new target.
    MemoryBarrier();
    // A call in flight on the game thread sees either the old or the new displacement, never a mix:
    // the 4 bytes are written in one store.
    WriteU32(site + 1, static_cast<uint32_t>(RelativeDisplacement(site, newTarget)));
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(site), 5);
    VirtualProtect(reinterpret_cast<void*>(site), 5, oldProtect, &oldProtect);
    return true;
}

bool WriteCode(uintptr_t address, const void* bytes, uint32_t size)
{
    DWORD oldProtect = 0;
    if (!VirtualProtect(reinterpret_cast<void*>(address), size, PAGE_EXECUTE_READWRITE, &oldProtect))
        return false;
    std::memcpy(reinterpret_cast<void*>(address), bytes, size);
    FlushInstructionCache(GetCurrentProcess(), reinterpret_cast<void*>(address), size);
    VirtualProtect(reinterpret_cast<void*>(address), size, oldProtect, &oldProtect);
    return true;
}

uintptr_t CreateTrampoline(uintptr_t source, uint32_t copyLength)
{
    const uint32_t size = copyLength + 5;
    void* block = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    if (block == nullptr)
        return 0;
    const uintptr_t trampoline = reinterpret_cast<uintptr_t>(block);
    std::memcpy(block, reinterpret_cast<const void*>(source), copyLength);
    const uintptr_t jump = trampoline + copyLength;
    WriteByte(jump, 0xE9);
    // The displacement counts from the end of the jump in the new block, not from the source. With
    // source 0x401000, copyLength 6 and a block at 0x10000, the jump sits at 0x10006 and stores
    // 0x401006 - 0x1000B = 0x3F0FFB.
    WriteU32(jump + 1, static_cast<uint32_t>(RelativeDisplacement(jump, source + copyLength)));
    FlushInstructionCache(GetCurrentProcess(), block, size);
    return trampoline;
}

bool WriteJumpPatch(uintptr_t site, uintptr_t target, uint32_t length)
{
    uint8_t patch[16];
    // Five bytes is the least a jump needs and 16 is what the buffer holds; a length of 7 gives
    // the jump plus two fillers.
    if (length < 5 || length > sizeof patch)
        return false;
    patch[0] = 0xE9;
    const int32_t displacement = RelativeDisplacement(site, target);
    std::memcpy(patch + 1, &displacement, sizeof displacement);
    std::memset(patch + 5, 0x90, length - 5);
    return WriteCode(site, patch, length);
}

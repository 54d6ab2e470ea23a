// The one seam between the plug-in and raw process memory: reads and writes of game and client
// addresses, and the code patches. Nothing else in the plug-in dereferences an address literal
// or an address computed from a module base.
#pragma once

#include <cstdint>
#include <cstring>

// Plain reads, inline: the player pool walk makes thousands of them per refresh. Unguarded:
// callers that may meet a bad address wrap them in Guarded(). Fields may be unaligned.
inline uint8_t ReadByte(uintptr_t address) { return *reinterpret_cast<const volatile uint8_t*>(address); }

inline uint16_t ReadU16(uintptr_t address)
{
    uint16_t value;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

inline uint32_t ReadU32(uintptr_t address)
{
    uint32_t value;
    std::memcpy(&value, reinterpret_cast<const void*>(address), sizeof value);
    return value;
}

inline void ReadBytes(uintptr_t address, void* out, uint32_t size)
{
    std::memcpy(out, reinterpret_cast<const void*>(address), size);
}

// Plain writes and comparisons. Unguarded, like the reads.
bool BytesEqual(uintptr_t address, const void* expected, uint32_t size);
void WriteByte(uintptr_t address, uint8_t value);
void WriteU32(uintptr_t address, uint32_t value);
void FillBytes(uintptr_t address, uint8_t value, uint32_t size);

// Absolute target of the 5-byte relative call or jump at site (site + 5 + rel32).
uintptr_t ReadRelativeTarget(uintptr_t site);
// The rel32 that makes an instruction ending at site + 5 reach target.
int32_t RelativeDisplacement(uintptr_t site, uintptr_t target);

// Redirects the relative call (0xE8) at site to newTarget by the patch rule: check the opcode,
// make the 5 bytes writable, store the previous absolute target through savePrevious (before the
// call can reach the new target), write the new displacement in one 32-bit store, flush the
// instruction cache, restore the protection. False, and nothing written, when the opcode is not
// 0xE8 or the protection cannot be changed.
bool RedirectRelativeCall(uintptr_t site, uintptr_t newTarget, volatile uintptr_t* savePrevious);

// Writes bytes into code: make writable, copy, flush, restore. False when protection is refused.
bool WriteCode(uintptr_t address, const void* bytes, uint32_t size);

// A trampoline in fresh executable memory: the first copyLength bytes of the code at source as
// they are now, then a 5-byte jump to source + copyLength. The bytes must be whole instructions
// without relative operands. 0 when no memory could be had; never freed.
uintptr_t CreateTrampoline(uintptr_t source, uint32_t copyLength);

// Replaces the first `length` (5 or more) bytes of code at site with a 5-byte jump (0xE9) to
// target and 0x90 fillers, by WriteCode. False, and nothing written, when protection is refused.
bool WriteJumpPatch(uintptr_t site, uintptr_t target, uint32_t length);

/*
 * Finds routines in a loaded 32-bit client module by searching its memory for known byte patterns.
 * SearchScoreboardRoutine goes from a text to the instruction that pushes its address, then back
 * to the start of the routine around it. That routine address is the input of the other two
 * searches, which look before and inside it. All reads are direct, so the addresses passed in must
 * belong to mapped memory.
 */
#include "sim/probe/code_scans.h"

#include "client/address_book.h"

#include <cstring>

namespace {

const uint8_t routineStart[8] = {0x83, 0xEC, 0x60, 0x53, 0x55, 0x56, 0x8B, 0xF1};
const char formatText[] = "Players: %d";  // 11 characters and the zero byte

struct Section {
    uintptr_t start;
    uint32_t size;
};

// Copies the bytes because the scans step one byte at a time and the address is often unaligned.
uint32_t U32At(uintptr_t address)
{
    uint32_t value;
    memcpy(&value, reinterpret_cast<const void*>(address), 4);
    return value;
}

uint8_t ByteAt(uintptr_t address) { return *reinterpret_cast<const uint8_t*>(address); }

// Walks the PE headers: the section table follows the 4-byte signature, the 20-byte file header
// and the optional header. Each 40-byte entry holds its virtual size at 8 and its virtual address
// at 12. No signature is checked, so base must be a module's load address. Sections beyond
// capacity are left out.
int ReadSections(uintptr_t base, Section* sections, int capacity)
{
    const uintptr_t nt = base + U32At(base + 0x3C);
    const int count = *reinterpret_cast<const uint16_t*>(nt + 6);
    const uint16_t optionalSize = *reinterpret_cast<const uint16_t*>(nt + 20);
    const uintptr_t table = nt + 24 + optionalSize;
    int n = 0;
    for (int i = 0; i < count && n < capacity; ++i, ++n)
        sections[n] = {base + U32At(table + 40 * i + 12), U32At(table + 40 * i + 8)};
    return n;
}

// Searches backwards, so the match nearest to the push wins. For a push 2000 bytes into the
// section the lowest candidate is at 721; for one at 500 it is at 1.
uintptr_t FindRoutineStartBefore(uintptr_t push, const Section& section)
{
    const uintptr_t j = push - section.start;
    const uintptr_t lowest = section.start + (j > 1280 ? j - 1280 : 0) + 1;
    for (uintptr_t candidate = push; candidate >= lowest; --candidate)
        if (memcmp(reinterpret_cast<const void*>(candidate), routineStart, 8) == 0)
            return candidate;
    return 0;
}

}  // namespace

RoutineSearch SearchScoreboardRoutine(uintptr_t base)
{
    RoutineSearch search = {};
    Section sections[32];
    const int count = ReadSections(base, sections, 32);
    for (int i = 0; i < count && search.formatString == 0; ++i) {
        const Section& section = sections[i];
        if (section.size <= 11)
            continue;
        // The bound keeps all 12 compared bytes inside the section: with size 12 only its first
        // byte is tried.
        for (uintptr_t q = section.start; q - section.start + 11 < section.size; ++q) {
            if (memcmp(reinterpret_cast<const void*>(q), formatText, 12) == 0) {
                search.formatString = q;
                search.formatSection = i;
                break;
            }
        }
    }
    // The module's first section is taken to be the code.
    if (search.formatString == 0 || count == 0 || sections[0].size <= 5)
        return search;
    const Section& code = sections[0];
    for (uintptr_t p = code.start; p - code.start + 5 < code.size; ++p) {
        if (ByteAt(p) != 0x68 || U32At(p + 1) != search.formatString)
            continue;
        // A push without a routine start in reach is passed over and the scan goes on, so push and
        // routine are either both set or both 0.
        if (uintptr_t routine = FindRoutineStartBefore(p, code)) {
            search.push = p;
            search.routine = routine;
            break;
        }
    }
    return search;
}

BitStreamSearch SearchBitStreamCalls(uintptr_t routine, ClientBuild build)
{
    BitStreamSearch search = {};
    const uintptr_t lo = routine - 1520, hi = routine - 80;
    // For a routine address from 80 to 1519, lo wraps around above hi and the first test keeps the
    // loop from running.
    for (uintptr_t p = lo; lo < hi && p < hi; ++p) {
        if (ByteAt(p) != 0x6A || ByteAt(p + 1) != 0x01 || ByteAt(p + 2) != 0x6A ||
            ByteAt(p + 3) != 0x10 || ByteAt(p - 5) != 0xE8)
            continue;
        BitStreamSearch found = {};
        // The call ends exactly at p, and its displacement, stored in the four bytes before p,
        // counts from there.
        found.init = p + static_cast<int32_t>(U32At(p - 4));
        found.netInterfaceOffset = DefaultNetInterfaceOffset(build);
        for (uintptr_t q = p + 4; q < p + 128; ++q) {
            if (found.write == 0 && ByteAt(q) == 0xE8) {
                // An E8 call is five bytes long and its target counts from its end: at 0x1000 with
                // displacement -0x20 it leads to 0xFE5.
                found.write = q + 5 + static_cast<int32_t>(U32At(q + 1));
            } else if (ByteAt(q) == 0x8B && ByteAt(q + 1) == 0x8A) {
                found.netInterfaceOffset = U32At(q + 2);
            } else if (ByteAt(q) == 0x8B && ByteAt(q + 1) == 0x0A) {
                found.netInterfaceOffset = 0;
            } else if (ByteAt(q) == 0xFF && ByteAt(q + 1) == 0x50 && ByteAt(q + 2) == 0x64) {
                // This pattern ends the scan of the candidate; the first call shortly after it is
                // taken as free.
                for (uintptr_t r = q + 3; r < q + 32; ++r) {
                    if (ByteAt(r) == 0xE8) {
                        found.free = r + 5 + static_cast<int32_t>(U32At(r + 1));
                        break;
                    }
                }
                break;
            }
        }
        // A candidate counts only with all three addresses; otherwise the search moves to the next
        // one.
        if (found.init != 0 && found.write != 0 && found.free != 0) {
            found.found = true;
            return found;
        }
    }
    return search;
}

uintptr_t SearchRefreshCall(uintptr_t routine)
{
    // The call begins 6 bytes into the pattern and ends at 11, which is where its displacement
    // counts from.
    for (uintptr_t i = 32; i <= 111; ++i)
        if (ByteAt(routine + i) == 0x8B && ByteAt(routine + i + 1) == 0x0D &&
            ByteAt(routine + i + 6) == 0xE8)
            return routine + i + 11 + static_cast<int32_t>(U32At(routine + i + 7));
    return 0;
}

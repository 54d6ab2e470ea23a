#include "client/scoreboard_discovery.h"

#include "client/address_book.h"
#include "core/fault_guard.h"
#include "game/game_memory.h"

#include <windows.h>

#include <initializer_list>

const uint8_t scoreboardPrologue[scoreboardPrologueSize] = {0x83, 0xEC, 0x60, 0x53, 0x55, 0x56, 0x8B, 0xF1};

namespace {

constexpr char playersFormat[] = "Players: %d";    // with its terminating zero: 12 bytes
constexpr uint32_t playersFormatLength = 11;
constexpr uint32_t prologueSearchWindow = 1280;  // positions searched back from the push

struct Section {
    uintptr_t start;
    uint32_t size;
};

// The section table of a mapped image; count 0 when the headers are not an image's.
struct SectionTable {
    uintptr_t firstHeader;
    uint32_t count;
};

SectionTable ReadSectionTable(uintptr_t base)
{
    if (ReadU16(base) != IMAGE_DOS_SIGNATURE)
        return {0, 0};
    const uintptr_t nt = base + ReadU32(base + 0x3C);
    if (ReadU32(nt) != IMAGE_NT_SIGNATURE)
        return {0, 0};
    const uint32_t count = ReadU16(nt + 4 + 2);               // FileHeader.NumberOfSections
    const uint32_t optionalSize = ReadU16(nt + 4 + 16);       // FileHeader.SizeOfOptionalHeader
    return {nt + 24 + optionalSize, count};
}

Section ReadSection(uintptr_t base, const SectionTable& table, uint32_t index)
{
    const uintptr_t header = table.firstHeader + index * sizeof(IMAGE_SECTION_HEADER);
    return {base + ReadU32(header + 12), ReadU32(header + 8)};  // VirtualAddress, VirtualSize
}

uintptr_t FindStringInSection(const Section& section)
{
    if (section.size <= playersFormatLength)
        return 0;
    for (uintptr_t q = section.start; q - section.start + playersFormatLength < section.size; ++q)
        if (ReadByte(q) == 'P' && BytesEqual(q, playersFormat, playersFormatLength + 1))
            return q;
    return 0;
}

uintptr_t FindPlayersFormat(uintptr_t base, const SectionTable& table)
{
    for (uint32_t i = 0; i < table.count; ++i)
        if (uintptr_t found = FindStringInSection(ReadSection(base, table, i)))
            return found;
    return 0;
}

// The routine's first bytes at or before the push, never at the section's first byte and never
// further back than the window.
uintptr_t FindPrologueBefore(const Section& section, uintptr_t push)
{
    const uint32_t j = push - section.start;
    const uintptr_t lowest = section.start + (j > prologueSearchWindow ? j - prologueSearchWindow : 0) + 1;
    for (uintptr_t candidate = push; candidate >= lowest; --candidate)
        if (BytesEqual(candidate, scoreboardPrologue, scoreboardPrologueSize))
            return candidate;
    return 0;
}

uintptr_t FindRoutinePushing(const Section& code, uintptr_t format)
{
    if (code.size <= 5)
        return 0;
    for (uintptr_t p = code.start; p - code.start + 5 < code.size; ++p) {
        if (ReadByte(p) != 0x68 || ReadU32(p + 1) != format)
            continue;
        if (uintptr_t routine = FindPrologueBefore(code, p))
            return routine;
    }
    return 0;
}

uintptr_t ScanForRoutine(uintptr_t base)
{
    const SectionTable table = ReadSectionTable(base);
    if (table.count == 0)
        return 0;
    const uintptr_t format = FindPlayersFormat(base, table);
    if (format == 0)
        return 0;
    return FindRoutinePushing(ReadSection(base, table, 0), format);
}

// A known address is used only if it holds the expected first bytes: copying anything else into
// the trampoline would crash the game the first time the client draws its list.
uintptr_t FallbackRoutine(uintptr_t base, const ClientAddressBook* book)
{
    if (book == nullptr || book->scoreboardRoutineFallback == 0)
        return 0;
    const uintptr_t routine = base + book->scoreboardRoutineFallback;
    bool matches = false;
    Guarded([&] { matches = BytesEqual(routine, scoreboardPrologue, scoreboardPrologueSize); });
    return matches ? routine : 0;
}

bool HasBytes(uintptr_t address, std::initializer_list<uint8_t> bytes)
{
    return BytesEqual(address, bytes.begin(), static_cast<uint32_t>(bytes.size()));
}

uintptr_t CallTarget(uintptr_t callSite) { return ReadRelativeTarget(callSite); }

// From a "push 1; push 16" right after a call (the stream's constructor): the first call after
// it writes the 16 bits, the interface is loaded from the network-game object, the request goes
// out through entry 25 of the interface's table, and the first call after that frees the stream.
bool ReadBitStreamCallsAt(uintptr_t p, ClientBuild build, BitStreamCalls& out)
{
    const uintptr_t init = CallTarget(p - 5);
    uintptr_t write = 0, free = 0;
    uint32_t offset = DefaultNetInterfaceOffset(build);
    for (uintptr_t q = p + 4; q < p + 128; ++q) {
        if (write == 0 && ReadByte(q) == 0xE8) {
            write = CallTarget(q);
        } else if (HasBytes(q, {0x8B, 0x8A})) {
            offset = ReadU32(q + 2);
        } else if (HasBytes(q, {0x8B, 0x0A})) {
            offset = 0;
        } else if (HasBytes(q, {0xFF, 0x50, 0x64})) {
            for (uintptr_t r = q + 3; r < q + 32; ++r) {
                if (ReadByte(r) == 0xE8) {
                    free = CallTarget(r);
                    break;
                }
            }
            break;
        }
    }
    if (init == 0 || write == 0 || free == 0)
        return false;
    out = {init, write, free, offset, true};
    return true;
}

}  // namespace

uintptr_t FindScoreboardRoutine(const ClientModule& client)
{
    if (client.base == 0)
        return 0;
    if (uintptr_t routine = ScanForRoutine(client.base))
        return routine;
    return FallbackRoutine(client.base, client.book);
}

void DiscoverBitStreamCalls(uintptr_t routine, ClientModule& client)
{
    const uintptr_t lo = routine - 1520, hi = routine - 80;
    if (lo >= hi)
        return;
    for (uintptr_t p = lo; p < hi; ++p) {
        if (!HasBytes(p, {0x6A, 0x01, 0x6A, 0x10}) || ReadByte(p - 5) != 0xE8)
            continue;
        BitStreamCalls found;
        if (ReadBitStreamCallsAt(p, client.build, found)) {
            client.bitStream = found;
            return;
        }
    }
}

void FindScoreboardRefreshCall(uintptr_t routine, ClientModule& client)
{
    client.refreshCall = 0;
    for (uintptr_t i = 32; i < 112; ++i) {
        const uintptr_t at = routine + i;
        if (HasBytes(at, {0x8B, 0x0D}) && ReadByte(at + 6) == 0xE8) {
            client.refreshCall = CallTarget(at + 6);
            return;
        }
    }
}

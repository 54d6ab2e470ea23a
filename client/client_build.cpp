/*
 * Identifies the client's build from the entry-point address in its loaded module's PE headers.
 * DetectClientBuild finds the module, reads the address, matches it against the table and caches
 * the answer for later calls.
 */
#include "client/client_build.h"

#include "core/fault_guard.h"
#include "game/game_memory.h"

namespace {

ClientBuild cachedBuild;
volatile bool buildCached;

struct EntryRvaBuild {
    uint32_t entryRva;
    ClientBuild build;
};

const EntryRvaBuild entryRvaBuilds[] = {
    {0x31DF13, 1},
    {0x3195DD, 2},
    {0xCC490, 3}, {0xCC4D0, 3},
    {0xCBCB0, 4}, {0xCBCD0, 4},
    {0xCBC90, 5},
    {0xFDB60, 6},
};

}  // namespace

ClientBuild ClientBuildFromEntryRva(uint32_t entryRva)
{
    for (const EntryRvaBuild& row : entryRvaBuilds)
        if (row.entryRva == entryRva)
            return row.build;
    return 0;
}

bool ReadEntryPointRva(HMODULE module, uint32_t* outRva)
{
    const uintptr_t base = reinterpret_cast<uintptr_t>(module);
    bool valid = false;
    bool completed = Guarded([&] {
        if (ReadU16(base) != IMAGE_DOS_SIGNATURE)
            return;
        const uintptr_t nt = base + ReadU32(base + 0x3C);
        if (ReadU32(nt) != IMAGE_NT_SIGNATURE)
            return;
        *outRva = ReadU32(nt + 0x28);  // OptionalHeader.AddressOfEntryPoint
        valid = true;
    });
    return completed && valid;
}

ClientBuild DetectClientBuild()
{
    if (buildCached)
        return cachedBuild;
    HMODULE client = GetModuleHandleA("samp.dll");
    // Nothing is cached when the module is absent or its headers cannot be read, so a later call
    // tries again.
    if (client == nullptr)
        return 0;
    uint32_t entryRva = 0;
    if (!ReadEntryPointRva(client, &entryRva))
        return 0;
    // The value is stored before the flag that announces it; an unrecognised entry point is cached
    // as 0 too.
    cachedBuild = ClientBuildFromEntryRva(entryRva);
    buildCached = true;
    return cachedBuild;
}

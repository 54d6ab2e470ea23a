/*
 * Checks how a client build is recognised from its entry point's RVA, and what the tables keyed by
 * build number answer. The lookup is tested alone first, then the header reading on images made in
 * memory, then both together on client DLLs that are really loaded. DetectClientBuild joins these
 * steps and remembers its answer for the process, so its sequences run in child processes where no
 * earlier case can have filled the cache.
 */
#include "client/address_book.h"
#include "client/client_build.h"
#include "support/test_paths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Variant {
    const char* folder;
    uint32_t entryRva;
    ClientBuild build;
};

// Builds 3 and 4 come in two variants each, whose different entry points must give the same
// number.
const Variant variants[] = {
    {"1", 0x31DF13, 1},  {"2", 0x3195DD, 2}, {"3a", 0xCC490, 3}, {"3b", 0xCC4D0, 3}, {"4a", 0xCBCB0, 4},
    {"4b", 0xCBCD0, 4},  {"5", 0xCBC90, 5},  {"6", 0xFDB60, 6},
};

TEST(ClientBuild, EntryRvaTable)
{
    for (const Variant& v : variants)
        EXPECT_EQ(ClientBuildFromEntryRva(v.entryRva), v.build) << std::hex << v.entryRva;
    // Near misses show that the match is exact: 0xCC491 is one above variant 3a, 0x31DF12 one
    // below variant 1, and 0xCBCC0 lies between 4a and 4b.
    for (uint32_t other : {0u, 0x1000u, 0xCC491u, 0xCBCC0u, 0x31DF12u, 0xFDB61u})
        EXPECT_EQ(ClientBuildFromEntryRva(other), 0) << std::hex << other;
}

// A minimal image in memory: "MZ", e_lfanew, "PE\0\0" and the optional header's entry point.
std::vector<uint8_t> MakeHeaders(uint32_t ntOffset, uint32_t entryRva)
{
    // With ntOffset 0x80 the signature lands at 0x80 and the entry point at 0xA8. ntOffset + 0x2C
    // must stay within these 0x400 bytes.
    std::vector<uint8_t> image(0x400, 0);
    image[0] = 'M';
    image[1] = 'Z';
    std::memcpy(&image[0x3C], &ntOffset, 4);
    std::memcpy(&image[ntOffset], "PE\0\0", 4);
    // 0x28 is 4 bytes of signature, 20 of file header and 16 into the optional header.
    std::memcpy(&image[ntOffset + 0x28], &entryRva, 4);
    return image;
}

TEST(ClientBuild, ReadsTheEntryPointFromTheHeaders)
{
    uint32_t rva = 0;
    std::vector<uint8_t> good = MakeHeaders(0x80, 0xCBC90);
    ASSERT_TRUE(ReadEntryPointRva(reinterpret_cast<HMODULE>(good.data()), &rva));
    EXPECT_EQ(rva, 0xCBC90u);

    std::vector<uint8_t> noMz = good;
    noMz[0] = 'X';
    EXPECT_FALSE(ReadEntryPointRva(reinterpret_cast<HMODULE>(noMz.data()), &rva));
    std::vector<uint8_t> noPe = good;
    // The headers start at 0x80, so this overwrites the E of "PE" and leaves "MZ" intact.
    noPe[0x81] = 'X';
    EXPECT_FALSE(ReadEntryPointRva(reinterpret_cast<HMODULE>(noPe.data()), &rva));
}

TEST(ClientBuild, HeadersPointingIntoNoAccessMemoryAreAFailureNotACrash)
{
    // e_lfanew leads past the readable page into a no-access one.
    uint8_t* pages = static_cast<uint8_t*>(VirtualAlloc(nullptr, 0x2000, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(pages, nullptr);
    pages[0] = 'M';
    pages[1] = 'Z';
    // The first byte of the second page: "MZ" and e_lfanew stay readable, so the fault comes only
    // when the offset is followed.
    uint32_t ntOffset = 0x1000;
    std::memcpy(pages + 0x3C, &ntOffset, 4);
    DWORD old = 0;
    VirtualProtect(pages + 0x1000, 0x1000, PAGE_NOACCESS, &old);
    uint32_t rva = 0;
    EXPECT_FALSE(ReadEntryPointRva(reinterpret_cast<HMODULE>(pages), &rva));
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST(ClientBuild, EveryClientVariantIsRecognisedAsLoadedModule)
{
    for (const Variant& v : variants) {
        std::string path = ClientDllPath(v.folder);
        HMODULE module = LoadLibraryA(path.c_str());
        ASSERT_NE(module, nullptr) << path;
        EXPECT_EQ(GetModuleHandleA("samp.dll"), module) << path;
        uint32_t rva = 0;
        EXPECT_TRUE(ReadEntryPointRva(module, &rva)) << path;
        EXPECT_EQ(rva, v.entryRva) << path;
        EXPECT_EQ(ClientBuildFromEntryRva(rva), v.build) << path;
        FreeLibrary(module);
        // The variants share one file name, so a module left loaded here would be the one the name
        // lookup finds in the next round.
        EXPECT_EQ(GetModuleHandleA("samp.dll"), nullptr) << path;
    }
}

TEST(ClientBuild, PoolLayoutFollowsTheBuild)
{
    EXPECT_EQ(GetPoolLayoutOf(0), nullptr) << "build 0 has none";
    EXPECT_EQ(GetPoolLayoutOf(7), nullptr);

    const PlayerPoolLayout* layout = GetPoolLayoutOf(2);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->netGameSlot, 0x21A100u);
    EXPECT_EQ(layout->poolsOffset, 0x3CDu);
    EXPECT_EQ(layout->slotInUseOffset, 0xFDEu);
    EXPECT_EQ(layout->remoteTableOffset, 0x2Eu);
    // Build 2 is described by offsets alone; its eight getter entries are 0.
    for (uint32_t getter : {layout->remoteNameFn, layout->localNameFn, layout->remoteScoreFn, layout->remotePingFn,
                            layout->localScoreFn, layout->localPingFn, layout->localColorFn, layout->remoteColorFn})
        EXPECT_EQ(getter, 0u);

    layout = GetPoolLayoutOf(5);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->playerPoolOffset, 0x4u);
    EXPECT_EQ(layout->slotInUseOffset, 0x2Au);
    EXPECT_EQ(layout->remoteTableOffset, 0x1F8Au);
    EXPECT_EQ(layout->colorSourceOffset, 0x10u);
    EXPECT_EQ(layout->readLocalId, 1);

    EXPECT_EQ(RemoteNameOffset(5), 24u);
    EXPECT_EQ(RemoteSkipOffset(5), 20u);
    EXPECT_EQ(RemoteNameOffset(3), 12u);
    EXPECT_EQ(RemoteSkipOffset(1), 4u);
    // Build 0 gets an offset here although it has no pool layout.
    EXPECT_EQ(DefaultNetInterfaceOffset(0), 986u);
    EXPECT_EQ(DefaultNetInterfaceOffset(1), 969u);
    EXPECT_EQ(DefaultNetInterfaceOffset(5), 0u);
}

TEST(ClientBuild, ReadablePointerRange)
{
    // The accepted range is 0x10000 to 0x7FFEFFFF, both included: 32-bit Windows keeps the lowest
    // 64 KB and the last 64 KB below 2 GB out of a program's reach.
    EXPECT_FALSE(IsReadablePointer(0));
    EXPECT_FALSE(IsReadablePointer(0xFFFF));
    EXPECT_TRUE(IsReadablePointer(0x10000));
    EXPECT_TRUE(IsReadablePointer(0x7FFEFFFF));
    EXPECT_FALSE(IsReadablePointer(0x7FFF0000));
    EXPECT_FALSE(IsReadablePointer(0xFFFFFFFF));
}

// The build cache is process-wide, so each of its sequences runs in a fresh child process
// (the same test program, filtered to one of the DISABLED_ cases below).
TEST(ClientBuild, CacheRulesInFreshProcesses)
{
    for (const char* child : {"DetectClientBuildChild.DISABLED_AbsentAndBadHeadersAreNotCached",
                              "DetectClientBuildChild.DISABLED_UnknownRvaIsCached"})
        EXPECT_EQ(RunSelfChild(child), 0) << child;
}

TEST(DetectClientBuildChild, DISABLED_AbsentAndBadHeadersAreNotCached)
{
    // The sequence only means something if the process starts without a client.
    ASSERT_EQ(GetModuleHandleA("samp.dll"), nullptr);
    EXPECT_EQ(DetectClientBuild(), 0) << "no client loaded";

    HMODULE module = LoadLibraryA(ClientDllPath("3b").c_str());
    ASSERT_NE(module, nullptr);
    // Spoil the headers for a moment: detection must fail without remembering it.
    DWORD old = 0;
    // Image headers are mapped read-only, so writing to them without this would fault.
    ASSERT_TRUE(VirtualProtect(module, 2, PAGE_READWRITE, &old));
    reinterpret_cast<char*>(module)[0] = 'X';
    EXPECT_EQ(DetectClientBuild(), 0) << "bad headers";
    reinterpret_cast<char*>(module)[0] = 'M';
    VirtualProtect(module, 2, old, &old);

    // The two failures before this left nothing in the cache, or the answer would still be 0.
    EXPECT_EQ(DetectClientBuild(), 3);
    FreeLibrary(module);
    EXPECT_EQ(DetectClientBuild(), 3) << "a conclusive answer is kept for the process";
}

TEST(DetectClientBuildChild, DISABLED_UnknownRvaIsCached)
{
    HMODULE unknown = LoadLibraryA(ClientDllPath("0").c_str());
    ASSERT_NE(unknown, nullptr);
    // Readable headers with an unlisted entry point are a conclusive answer, unlike the spoiled
    // headers above, so this 0 must outlast the loading of a known client below.
    EXPECT_EQ(DetectClientBuild(), 0);
    FreeLibrary(unknown);
    HMODULE known = LoadLibraryA(ClientDllPath("1").c_str());
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(DetectClientBuild(), 0) << "the unknown build's 0 is kept";
    FreeLibrary(known);
}

}  // namespace

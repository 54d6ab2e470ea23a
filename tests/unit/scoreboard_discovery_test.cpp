/*
 * Builds small pieces of machine code in a fake client image and checks what the scans make of
 * them. The routine is found from a string, then a push of its address, then the known first bytes
 * before that push, with a per-build address as fallback. From the routine's address, further
 * scans look backwards for the bit stream calls and inside it for the refresh call. Results land
 * in a ClientModule, so tests reset its fields whenever an old result could pass for a new one.
 */
#include "client/scoreboard_discovery.h"

#include "client/address_book.h"
#include "fakes/fake_client_image.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t stringRva = 0x9100;   // in the second section
constexpr uint32_t routineRva = 0x3000;  // in the first

class ClientImageScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(image_.valid());
        image_.WriteString(stringRva, "Players: %d");
        UseBuild(1);
    }
    // The image as the loaded client of a build: its addresses, nothing found yet.
    void UseBuild(ClientBuild build) { client_ = image_.AsClient(build); }
    void WritePrologue(uint32_t rva) { image_.WriteBytes(rva, scoreboardPrologue, scoreboardPrologueSize); }
    void WritePushOfString(uint32_t rva)
    {
        // 68 is a push of a 32-bit constant. Its operand is the string's absolute address, which
        // depends on where the image lies in memory.
        image_.Write(rva, {0x68});
        image_.WriteU32(rva + 1, static_cast<uint32_t>(image_.At(stringRva)));
    }

    FakeClientImage image_;
    ClientModule client_;
};

TEST_F(ClientImageScan, RoutineFoundByTheStringInALaterSectionAndItsPush)
{
    WritePrologue(routineRva);
    WritePushOfString(routineRva + 0x40);
    EXPECT_EQ(FindScoreboardRoutine(client_), image_.At(routineRva));
}

TEST_F(ClientImageScan, PrologueSearchCoversExactly1280PositionsBackFromThePush)
{
    UseBuild(2);  // no known address to fall back on
    WritePrologue(routineRva);
    WritePushOfString(routineRva + 1280);
    EXPECT_EQ(FindScoreboardRoutine(client_), 0u) << "1280 back is outside";

    // This push starts at 0x34FF and overwrites the first byte of the earlier one at 0x3500, so
    // the earlier one cannot influence the second result.
    WritePushOfString(routineRva + 1279);
    EXPECT_EQ(FindScoreboardRoutine(client_), image_.At(routineRva)) << "1279 back is inside";
}

TEST_F(ClientImageScan, PushWithoutFirstBytesBeforeItIsSkippedForALaterOne)
{
    WritePushOfString(0x1800);  // nothing before it
    WritePrologue(routineRva);
    WritePushOfString(routineRva + 0x50);
    EXPECT_EQ(FindScoreboardRoutine(client_), image_.At(routineRva));
}

TEST_F(ClientImageScan, FirstBytesAtTheSectionStartAreNeverTaken)
{
    // Build 4 has no known address, so 0 here means that the scan itself refused the match.
    UseBuild(4);
    WritePrologue(0x1000);
    WritePushOfString(0x1040);
    EXPECT_EQ(FindScoreboardRoutine(client_), 0u);
}

TEST_F(ClientImageScan, StringMustEndWithItsZero)
{
    UseBuild(2);
    // The wanted text is still there as a prefix, but an x stands where its terminating zero
    // should be.
    image_.WriteString(stringRva, "Players: %dx");
    WritePrologue(routineRva);
    WritePushOfString(routineRva + 0x40);
    EXPECT_EQ(FindScoreboardRoutine(client_), 0u);
}

TEST_F(ClientImageScan, WithoutTheStringEachBuildFallsBackToItsKnownAddress)
{
    image_.WriteString(stringRva, "no list here");
    // First bytes written for earlier builds stay in the image, yet builds without a known address
    // must still give 0: the bytes alone, without a string or an address, are not enough.
    for (ClientBuild build = 0; build <= 6; ++build) {
        UseBuild(build);
        const ClientAddressBook* book = GetAddressBook(build);
        const uint32_t fallback = book ? book->scoreboardRoutineFallback : 0;
        if (fallback != 0)
            WritePrologue(fallback);
        const uintptr_t expected = fallback != 0 ? image_.At(fallback) : 0;
        EXPECT_EQ(FindScoreboardRoutine(client_), expected) << "build " << build;
    }
    // Builds with a known address: 1, 3, 5, 6.
    EXPECT_NE(GetAddressBook(1)->scoreboardRoutineFallback, 0u);
    // Other tests use builds 2 and 4 to make a failed scan visible as 0, so these two must stay
    // without a fallback.
    EXPECT_EQ(GetAddressBook(2)->scoreboardRoutineFallback, 0u);
    EXPECT_EQ(GetAddressBook(4)->scoreboardRoutineFallback, 0u);
}

TEST_F(ClientImageScan, KnownAddressWithOtherFirstBytesIsNotTaken)
{
    image_.WriteString(stringRva, "no list here");
    UseBuild(3);
    // Even a known address is accepted only after its first bytes have been compared, so a changed
    // client yields 0 and not a wrong routine.
    image_.Write(GetAddressBook(3)->scoreboardRoutineFallback, {0x55, 0x8B, 0xEC, 0x83, 0xEC, 0x60, 0x53, 0x56});
    EXPECT_EQ(FindScoreboardRoutine(client_), 0u);
}

TEST_F(ClientImageScan, NoClientNoRoutine)
{
    client_.base = 0;
    EXPECT_EQ(FindScoreboardRoutine(client_), 0u);
}

// The client's click-player request in the code before the routine.
struct RequestShape {
    // Selects the instruction between the write call and the virtual call: none, a load with a
    // 32-bit offset, or a load straight from the pointer.
    enum InterfaceLoad { none, withOffset, withoutOffset } load = withOffset;
    bool callBeforePushes = true;
    // Distances below 3 would overwrite the three-byte add esp that follows the virtual call.
    uint32_t freeCallDistance = 6;  // from the end of the entry-25 call to the stream destructor
};

class BitStreamScan : public ClientImageScan {
protected:
    // Three different targets, so that a scan mixing up the calls would store a visibly wrong
    // address.
    static constexpr uint32_t initRva = 0x2000, writeRva = 0x2100, freeRva = 0x2200;

    // Writes the shape with its "push 1; push 16" at rva p.
    void WriteRequestShape(uint32_t p, const RequestShape& shape = {})
    {
        // A call is five bytes long, so starting at p - 5 it ends exactly where the pushes begin.
        if (shape.callBeforePushes)
            image_.WriteCall(p - 5, image_.At(initRva));
        image_.Write(p, {0x6A, 0x01, 0x6A, 0x10, 0x8D, 0x44, 0x24, 0x10});  // push 1; push 16; lea
        image_.WriteCall(p + 8, image_.At(writeRva));
        uint32_t q = p + 13;
        if (shape.load == RequestShape::withOffset) {
            image_.Write(q, {0x8B, 0x8A});  // mov ecx, [edx + 0x3DE]
            image_.WriteU32(q + 2, 0x3DE);
            q += 6;
        } else if (shape.load == RequestShape::withoutOffset) {
            image_.Write(q, {0x8B, 0x0A});  // mov ecx, [edx]
            q += 2;
        }
        // Table entries are four bytes each, so offset 100 is entry 25.
        image_.Write(q, {0x8B, 0x01, 0xFF, 0x50, 0x64});  // mov eax, [ecx]; call [eax + 100]
        // With the default shape q is p + 19 by now, which puts the destructor call at p + 19 + 5
        // + 6 = p + 30.
        const uint32_t freeCall = q + 5 + shape.freeCallDistance;
        image_.Write(q + 5, {0x83, 0xC4, 0x18});  // add esp, 24
        image_.WriteCall(freeCall, image_.At(freeRva));
    }
    void ExpectFound(uint32_t offset)
    {
        EXPECT_TRUE(client_.bitStream.rpcCallsFound);
        EXPECT_EQ(client_.bitStream.bitStreamInit, image_.At(initRva));
        EXPECT_EQ(client_.bitStream.bitStreamWriteBits, image_.At(writeRva));
        EXPECT_EQ(client_.bitStream.bitStreamFree, image_.At(freeRva));
        EXPECT_EQ(client_.bitStream.netInterfaceOffset, offset);
    }
    void ExpectNothingStored()
    {
        EXPECT_FALSE(client_.bitStream.rpcCallsFound);
        EXPECT_EQ(client_.bitStream.bitStreamInit, 0u);
        // 969 is the offset held before the scan, so a failed scan must not touch it.
        EXPECT_EQ(client_.bitStream.netInterfaceOffset, 969u);
    }
};

TEST_F(BitStreamScan, FoundWithTheInterfaceOffsetLoadedInTheWalk)
{
    WriteRequestShape(routineRva - 600);
    DiscoverBitStreamCalls(image_.At(routineRva), client_);
    ExpectFound(0x3DE);
}

TEST_F(BitStreamScan, InterfaceAtOffsetZero)
{
    WriteRequestShape(routineRva - 600, {RequestShape::withoutOffset});
    DiscoverBitStreamCalls(image_.At(routineRva), client_);
    ExpectFound(0);
}

TEST_F(BitStreamScan, WithoutAnInterfaceLoadEachBuildTakesItsDefault)
{
    // Indexed by build number. Build 5 expects 0, which is a valid offset here and not a sign of
    // failure, since rpcCallsFound must be true as well.
    const uint32_t expected[7] = {986, 969, 969, 986, 986, 0, 986};
    WriteRequestShape(routineRva - 600, {RequestShape::none});
    for (ClientBuild build = 0; build <= 6; ++build) {
        UseBuild(build);
        // Cleared on each round so that the previous build's result cannot satisfy the checks.
        client_.bitStream = {0, 0, 0, 969, false};
        DiscoverBitStreamCalls(image_.At(routineRva), client_);
        ExpectFound(expected[build]);
    }
}

TEST_F(BitStreamScan, PushesWithoutTheConstructorCallBeforeThemAreIgnored)
{
    RequestShape shape;
    shape.callBeforePushes = false;
    WriteRequestShape(routineRva - 600, shape);
    DiscoverBitStreamCalls(image_.At(routineRva), client_);
    ExpectNothingStored();
}

TEST_F(BitStreamScan, DestructorMustFollowTheSendWithin29Bytes)
{
    RequestShape distant;
    distant.freeCallDistance = 29;  // its E8 is 32 bytes after the FF 50 64
    WriteRequestShape(routineRva - 600, distant);
    DiscoverBitStreamCalls(image_.At(routineRva), client_);
    ExpectNothingStored();

    // The scan goes on and takes a later, complete request.
    RequestShape close;
    // One byte closer puts the E8 31 bytes after the start of FF 50 64, the farthest position
    // accepted. The rejected request 300 bytes earlier stays in the image and must not stop the
    // scan.
    close.freeCallDistance = 28;
    WriteRequestShape(routineRva - 300, close);
    DiscoverBitStreamCalls(image_.At(routineRva), client_);
    ExpectFound(0x3DE);
}

TEST_F(BitStreamScan, OnlyTheWindowFrom1520To80BytesBeforeTheRoutineIsSearched)
{
    struct Case {
        uint32_t distance;  // routine - p
        bool found;
    } cases[] = {{1521, false}, {1520, true}, {81, true}, {80, false}};
    for (const Case& c : cases) {
        // A fresh image per case keeps the bytes of an earlier distance out of the window.
        FakeClientImage image;
        image.WriteCall(routineRva - c.distance - 5, image.At(initRva));
        image.Write(routineRva - c.distance, {0x6A, 0x01, 0x6A, 0x10});
        image.WriteCall(routineRva - c.distance + 4, image.At(writeRva));
        // This shape has no lea, interface load or stack cleanup, so the scan must cope with the
        // calls standing directly behind one another.
        image.Write(routineRva - c.distance + 9, {0xFF, 0x50, 0x64});
        image.WriteCall(routineRva - c.distance + 12, image.At(freeRva));
        client_.bitStream = {0, 0, 0, 969, false};
        DiscoverBitStreamCalls(image.At(routineRva), client_);
        EXPECT_EQ(client_.bitStream.rpcCallsFound, c.found) << c.distance;
    }
}

TEST_F(ClientImageScan, RefreshCallIsTheFirstCallOnAnObjectFromAFixedAddress)
{
    struct Case {
        uint32_t offset;  // of the 8B 0D in the routine
        bool found;
    } cases[] = {{31, false}, {32, true}, {111, true}, {112, false}};
    // The load must start 32 to 111 bytes into the routine, both ends included.
    for (const Case& c : cases) {
        FakeClientImage image;
        image.WriteScoreboardRoutine(routineRva);
        image.Write(routineRva + c.offset, {0x8B, 0x0D, 0x10, 0x20, 0x30, 0x40});  // mov ecx, [abs]
        image.WriteCall(routineRva + c.offset + 6, image.At(0x4400));
        ClientModule client = image.AsClient(1);
        // A stale value is planted first: when nothing is found, the scan must reset the field to
        // 0 and not leave it alone.
        client.refreshCall = 0x1234;
        FindScoreboardRefreshCall(image.At(routineRva), client);
        EXPECT_EQ(client.refreshCall, c.found ? image.At(0x4400) : 0u) << c.offset;
    }
}

}  // namespace

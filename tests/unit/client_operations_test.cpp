/*
 * Runs the plug-in's calls into the game client against a fake client image, for builds 1 to 6.
 * RouteClientFunctions leads the client's functions to recorders that append to the global
 * clientCalls, and PlaceObject puts an object behind one of the client's pointer slots. Each test
 * arranges the slots, runs an operation and then reads the log or the returned value. Routing has
 * to come before the operation, and the log has to be cleared between rounds.
 */
#include "client/client_operations.h"

#include "client/address_book.h"
#include "fakes/fake_client_image.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Only its address matters: the test compares it with the handler the client was given.
void Handler(const char*) {}

class ClientOperations : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(image_.valid());
        for (ClientBuild build = 1; build <= 6; ++build)
            image_.RouteClientFunctions(build);
        // The log is global, so calls recorded by an earlier test would still be in it.
        clientCalls.clear();
    }
    FakeClientImage image_;
};

TEST_F(ClientOperations, CommandIsRegisteredWithTheInputObjectOnceTheClientHasIt)
{
    for (ClientBuild build = 1; build <= 6; ++build) {
        // A new image for each build, so that the input object's slot starts out empty.
        FakeClientImage image;
        image.RouteClientFunctions(build);
        clientCalls.clear();
        const uint32_t slot = GetAddressBook(build)->inputObjectSlot;

        // The refusal comes before any client function is called, so the same registration can
        // simply be tried again later, as below.
        EXPECT_FALSE(RegisterClientCommand(image.AsClient(build), "modtab", Handler)) << "build " << build;
        EXPECT_TRUE(clientCalls.empty()) << "build " << build;

        const uintptr_t input = image.PlaceObject(slot);
        EXPECT_TRUE(RegisterClientCommand(image.AsClient(build), "modtab", Handler)) << "build " << build;
        ASSERT_EQ(clientCalls.size(), 1u) << "build " << build;
        EXPECT_EQ(clientCalls[0].function, "addCommand");
        EXPECT_EQ(clientCalls[0].object, input);
        EXPECT_EQ(clientCalls[0].name, "modtab");
        EXPECT_EQ(clientCalls[0].handler, reinterpret_cast<uintptr_t>(&Handler));
    }
}

TEST_F(ClientOperations, NothingIsCalledOnAnUnknownBuildOrWithoutTheClient)
{
    for (ClientBuild build = 1; build <= 6; ++build) {
        // With the objects of every build in place, a refusal below can only come from the build
        // number or the base, not from an empty slot.
        image_.PlaceObject(GetAddressBook(build)->inputObjectSlot);
        image_.PlaceObject(GetAddressBook(build)->gameObjectSlot);
    }
    EXPECT_FALSE(RegisterClientCommand(image_.AsClient(0), "modtab", Handler));
    SetClientCursor(image_.AsClient(0), true);
    EXPECT_FALSE(IsClientScoreboardShown(image_.AsClient(0)));
    char name[serverNameBufferSize] = {};
    EXPECT_FALSE(ReadServerName(image_.AsClient(0), name));
    ClientModule notLoaded = image_.AsClient(1);
    // A known build with base 0 stands for a client that is not loaded.
    notLoaded.base = 0;
    EXPECT_FALSE(RegisterClientCommand(notLoaded, "modtab", Handler));
    EXPECT_TRUE(clientCalls.empty());

    // No samp.dll found (yet): the record is empty.
    EXPECT_FALSE(RegisterClientCommand(ClientModule{}, "modtab", Handler));
    EXPECT_FALSE(IsClientScoreboardShown(ClientModule{}));
    EXPECT_FALSE(ReadServerName(ClientModule{}, name));
}

TEST_F(ClientOperations, FaultInsideTheClientIsContained)
{
    void* noAccess = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    image_.PlaceObject(GetAddressBook(1)->inputObjectSlot);
    // The slot holds a proper object, so the call is really made and faults on its first
    // instruction.
    image_.WriteJump(GetAddressBook(1)->addCommandFn, reinterpret_cast<uintptr_t>(noAccess));
    EXPECT_FALSE(RegisterClientCommand(image_.AsClient(1), "modtab", Handler));

    // Here the pointer is not null but leads to memory that cannot be read, so a null check alone
    // would not be enough.
    image_.WriteU32(GetAddressBook(1)->scoreboardObjectSlot, reinterpret_cast<uint32_t>(noAccess));
    EXPECT_FALSE(IsClientScoreboardShown(image_.AsClient(1)));
    VirtualFree(noAccess, 0, MEM_RELEASE);
}

TEST_F(ClientOperations, CursorShowSetsModeAndAppliesItHideOnlySetsTheMode)
{
    for (ClientBuild build = 1; build <= 6; ++build) {
        FakeClientImage image;
        image.RouteClientFunctions(build);
        clientCalls.clear();
        SetClientCursor(image.AsClient(build), true);
        EXPECT_TRUE(clientCalls.empty()) << "no game object yet, build " << build;

        const uintptr_t game = image.PlaceObject(GetAddressBook(build)->gameObjectSlot);
        SetClientCursor(image.AsClient(build), true);
        // Showing takes two calls in this order: mode 2 with flag 0, then the apply call on the
        // same object. Hiding, further down, is a single call with mode 0 and flag 1.
        ASSERT_EQ(clientCalls.size(), 2u) << "build " << build;
        EXPECT_EQ(clientCalls[0].function, "cursorMode");
        EXPECT_EQ(clientCalls[0].object, game);
        EXPECT_EQ(clientCalls[0].mode, 2);
        EXPECT_EQ(clientCalls[0].flag, 0);
        EXPECT_EQ(clientCalls[1].function, "cursorApply");
        EXPECT_EQ(clientCalls[1].object, game);

        clientCalls.clear();
        SetClientCursor(image.AsClient(build), false);
        ASSERT_EQ(clientCalls.size(), 1u) << "build " << build;
        EXPECT_EQ(clientCalls[0].function, "cursorMode");
        EXPECT_EQ(clientCalls[0].object, game);
        EXPECT_EQ(clientCalls[0].mode, 0);
        EXPECT_EQ(clientCalls[0].flag, 1);
    }
}

TEST_F(ClientOperations, ListIsShownWhileTheScoreboardObjectsFirstFieldIsSet)
{
    for (ClientBuild build = 1; build <= 6; ++build) {
        const ClientModule client = image_.AsClient(build);
        const uint32_t slot = GetAddressBook(build)->scoreboardObjectSlot;
        // The image is shared by all rounds, so this needs a different slot for each build: a
        // common one would already hold the previous round's object with its field set to 1.
        EXPECT_FALSE(IsClientScoreboardShown(client)) << "no object, build " << build;
        const uintptr_t scoreboard = image_.PlaceObject(slot);
        EXPECT_FALSE(IsClientScoreboardShown(client)) << "first field 0, build " << build;
        *reinterpret_cast<uint32_t*>(scoreboard) = 1;
        EXPECT_TRUE(IsClientScoreboardShown(client)) << "build " << build;
    }
}

TEST_F(ClientOperations, ServerNameLosesWhatStandsBetweenBraces)
{
    // Longer than the 256 characters that are kept, so the last case shows the cut.
    const std::string longName(300, 'a');
    // A group from { to } disappears with its braces, and an unclosed { swallows the rest. A lone
    // } is dropped by itself, which leaves both blanks around it in "stray  brace". Blanks at the
    // ends are kept.
    struct Case {
        std::string source;
        std::string shown;
    } cases[] = {
        {"{FF8800}Los {FFFFFF}Santos {00FF00}Roleplay", "Los Santos Roleplay"},
        {"  Plain name  ", "  Plain name  "},
        {"Open {unclosed and the rest", "Open "},
        {"stray } brace", "stray  brace"},
        {"{}{}x{", "x"},
        {"", ""},
        {longName, std::string(256, 'a')},
    };
    for (ClientBuild build : {1, 2, 5}) {
        FakeClientImage image;
        const ClientModule client = image.AsClient(build);
        char name[serverNameBufferSize] = {};
        EXPECT_FALSE(ReadServerName(client, name)) << "no network game yet";

        const uintptr_t netGame = image.PlaceObject(GetPoolLayoutOf(build)->netGameSlot, 0x800);
        for (const Case& c : cases) {
            // The copy below brings no terminator, so the zeroes end the string and also remove
            // the tail of a longer name from the round before. The longest source, 300 characters,
            // fits well within 0x400.
            std::memset(reinterpret_cast<void*>(netGame + serverNameOffset), 0, 0x400);
            std::memcpy(reinterpret_cast<void*>(netGame + serverNameOffset), c.source.data(), c.source.size());
            char out[serverNameBufferSize] = {};
            // An empty name is still a success; only a missing network game makes this false.
            ASSERT_TRUE(ReadServerName(client, out));
            EXPECT_EQ(std::string(out), c.shown) << "build " << build << ": " << c.source;
        }
    }
}

}  // namespace

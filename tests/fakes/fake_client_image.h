// A samp.dll stand-in built in memory for unit tests: MZ and PE headers with a section table,
// room for code shapes at any RVA, client objects behind the address book's slots, and the
// client's member functions routed to recording thiscall functions of the test.
#pragma once

#include "client/client_operations.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct FakeSection {
    const char* name;
    uint32_t rva;
    uint32_t size;  // VirtualSize
};

// Room for every build's slots (the highest lies near 0x2ACA40) and objects above them.
constexpr uint32_t fakeImageSize = 0x2C0000;
constexpr uint32_t fakeObjectArea = 0x2B0000;  // objects placed by PlaceObject

class FakeClientImage {
public:
    // Default: a small code section at 0x1000 and a read-only data section at 0x9000.
    explicit FakeClientImage(std::vector<FakeSection> sections = {{".text", 0x1000, 0x6000}, {".rdata", 0x9000, 0x1000}});
    ~FakeClientImage();
    FakeClientImage(const FakeClientImage&) = delete;
    FakeClientImage& operator=(const FakeClientImage&) = delete;

    bool valid() const { return base_ != 0; }
    uintptr_t base() const { return base_; }
    uintptr_t At(uint32_t rva) const { return base_ + rva; }
    // The image as the loaded client of `build`, with that build's addresses.
    ClientModule AsClient(ClientBuild build) const
    {
        ClientModule client = {};
        client.base = base_;
        client.build = build;
        client.book = GetAddressBook(build);
        client.pool = GetPoolLayoutOf(build);
        client.bitStream = BitStreamCalls{0, 0, 0, DefaultNetInterfaceOffset(build), false};
        return client;
    }

    void Write(uint32_t rva, std::initializer_list<uint8_t> bytes);
    void WriteBytes(uint32_t rva, const void* bytes, uint32_t size);
    void WriteU32(uint32_t rva, uint32_t value);
    void WriteString(uint32_t rva, const char* text);  // with its terminating zero
    uint8_t ByteAt(uint32_t rva) const;
    // 5-byte relative call or jump at rva to an absolute target.
    void WriteCall(uint32_t rva, uintptr_t target);
    void WriteJump(uint32_t rva, uintptr_t target);

    // A zero-filled object of `size` bytes in the object area, its pointer stored at slotRva.
    uintptr_t PlaceObject(uint32_t slotRva, uint32_t size = 0x400);

    // Routes the build's command and cursor functions to the recording fakes below.
    void RouteClientFunctions(ClientBuild build);

    // The client's scoreboard routine at rva: the real first bytes, then a body that returns
    // the object's first field plus 0x100. Used by the detour tests through the trampoline.
    void WriteScoreboardRoutine(uint32_t rva);

private:
    uintptr_t base_ = 0;
    uint32_t nextObject_ = fakeObjectArea;
};

// What the client's routed functions saw, in call order.
struct ClientCall {
    std::string function;  // "addCommand", "cursorMode", "cursorApply"
    uintptr_t object;      // ECX
    std::string name;      // addCommand: the command name
    uintptr_t handler;     // addCommand: the handler
    int32_t mode, flag;    // cursorMode
};
extern std::vector<ClientCall> clientCalls;

// The entry-point RVA that names each build (1..6).
uint32_t EntryRvaOfBuild(int build);

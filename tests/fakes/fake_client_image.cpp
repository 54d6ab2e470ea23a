/*
 * Builds a readable, writable and executable block laid out like a loaded 32-bit client, so code
 * that parses headers or calls into the client can run against it. The constructor writes the DOS
 * header, NT headers and section table; tests then add bytes, calls and objects by RVA.
 * RouteClientFunctions plants jumps at a build's function addresses, which lead to fakes that
 * append to the global clientCalls. That list outlives any one image, and nothing here empties it.
 * If the allocation fails, base_ stays 0, so valid() has to be checked before writing.
 */
#include "fake_client_image.h"

#include "client/address_book.h"
#include "client/scoreboard_discovery.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

std::vector<ClientCall> clientCalls;

namespace {

// Past the 64-byte DOS header, so the two headers do not overlap.
constexpr uint32_t ntHeaderOffset = 0x80;

// thiscall makes the object arrive in ECX and the callee remove the stack arguments, as a caller
// of the client's method expects; another convention would unbalance the stack.
void __attribute__((thiscall)) FakeAddCommand(void* input, const char* name, ClientCommandHandler handler)
{
    clientCalls.push_back({"addCommand", reinterpret_cast<uintptr_t>(input), name,
                           reinterpret_cast<uintptr_t>(handler), 0, 0});
}

void __attribute__((thiscall)) FakeCursorMode(void* game, int32_t mode, int32_t flag)
{
    clientCalls.push_back({"cursorMode", reinterpret_cast<uintptr_t>(game), "", 0, mode, flag});
}

void __attribute__((thiscall)) FakeCursorApply(void* game)
{
    clientCalls.push_back({"cursorApply", reinterpret_cast<uintptr_t>(game), "", 0, 0, 0});
}

}  // namespace

uint32_t EntryRvaOfBuild(int build)
{
    static const uint32_t rvas[7] = {0x1000, 0x31DF13, 0x3195DD, 0xCC490, 0xCBCB0, 0xCBC90, 0xFDB60};
    // A build outside 0 to 6 gets the same 0x1000 as index 0, which matches none of the entries
    // for builds 1 to 6.
    return build >= 0 && build <= 6 ? rvas[build] : 0x1000;
}

FakeClientImage::FakeClientImage(std::vector<FakeSection> sections)
{
    void* image = VirtualAlloc(nullptr, fakeImageSize, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
    base_ = reinterpret_cast<uintptr_t>(image);
    if (image == nullptr)
        return;

    IMAGE_DOS_HEADER dos = {};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    dos.e_lfanew = ntHeaderOffset;
    WriteBytes(0, &dos, sizeof dos);

    IMAGE_NT_HEADERS32 nt = {};
    nt.Signature = IMAGE_NT_SIGNATURE;
    nt.FileHeader.Machine = IMAGE_FILE_MACHINE_I386;
    nt.FileHeader.NumberOfSections = static_cast<WORD>(sections.size());
    nt.FileHeader.SizeOfOptionalHeader = sizeof(IMAGE_OPTIONAL_HEADER32);
    nt.OptionalHeader.Magic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
    nt.OptionalHeader.AddressOfEntryPoint = EntryRvaOfBuild(1);
    nt.OptionalHeader.SizeOfImage = fakeImageSize;
    WriteBytes(ntHeaderOffset, &nt, sizeof nt);

    // Parsers look for the section table right behind the optional header: 0x80 + 0xF8 = 0x178,
    // then 0x28 further for each section.
    uint32_t headerRva = ntHeaderOffset + sizeof nt;
    for (const FakeSection& section : sections) {
        IMAGE_SECTION_HEADER header = {};
        // A name may use all 8 bytes without a terminator; a shorter one keeps the zeros from the
        // initializer.
        std::memcpy(header.Name, section.name, std::min<size_t>(std::strlen(section.name), IMAGE_SIZEOF_SHORT_NAME));
        header.Misc.VirtualSize = section.size;
        header.VirtualAddress = section.rva;
        WriteBytes(headerRva, &header, sizeof header);
        headerRva += sizeof header;
    }
}

FakeClientImage::~FakeClientImage()
{
    if (base_ != 0)
        VirtualFree(reinterpret_cast<void*>(base_), 0, MEM_RELEASE);
}

void FakeClientImage::Write(uint32_t rva, std::initializer_list<uint8_t> bytes)
{
    WriteBytes(rva, bytes.begin(), static_cast<uint32_t>(bytes.size()));
}

void FakeClientImage::WriteBytes(uint32_t rva, const void* bytes, uint32_t size)
{
    std::memcpy(reinterpret_cast<void*>(At(rva)), bytes, size);
}

void FakeClientImage::WriteU32(uint32_t rva, uint32_t value) { WriteBytes(rva, &value, sizeof value); }

void FakeClientImage::WriteString(uint32_t rva, const char* text)
{
    WriteBytes(rva, text, static_cast<uint32_t>(std::strlen(text) + 1));
}

uint8_t FakeClientImage::ByteAt(uint32_t rva) const { return *reinterpret_cast<const uint8_t*>(At(rva)); }

void FakeClientImage::WriteCall(uint32_t rva, uintptr_t target)
{
    Write(rva, {0xE8});
    // The operand counts from the end of the 5-byte instruction: from 0x10001000 to 0x10003000 it
    // is 0x1FFB. A target below the site wraps to the matching negative value.
    WriteU32(rva + 1, static_cast<uint32_t>(target - (At(rva) + 5)));
}

void FakeClientImage::WriteJump(uint32_t rva, uintptr_t target)
{
    Write(rva, {0xE9});
    WriteU32(rva + 1, static_cast<uint32_t>(target - (At(rva) + 5)));
}

uintptr_t FakeClientImage::PlaceObject(uint32_t slotRva, uint32_t size)
{
    const uint32_t objectRva = nextObject_;
    // Rounds up to 16 to keep objects aligned: a size of 0x401 advances by 0x410.
    nextObject_ += (size + 15) & ~15u;
    WriteU32(slotRva, static_cast<uint32_t>(At(objectRva)));
    return At(objectRva);
}

void FakeClientImage::RouteClientFunctions(ClientBuild build)
{
    const ClientAddressBook* book = GetAddressBook(build);
    // A build without an address book gets no jumps at all.
    if (book == nullptr)
        return;
    WriteJump(book->addCommandFn, reinterpret_cast<uintptr_t>(&FakeAddCommand));
    WriteJump(book->cursorModeFn, reinterpret_cast<uintptr_t>(&FakeCursorMode));
    WriteJump(book->cursorApplyFn, reinterpret_cast<uintptr_t>(&FakeCursorApply));
}

void FakeClientImage::WriteScoreboardRoutine(uint32_t rva)
{
    WriteBytes(rva, scoreboardPrologue, scoreboardPrologueSize);
    // The body relies on the prologue leaving the object in esi, 0x60 bytes of locals and three
    // pushed registers. The pops and the add have to match it, or ret would take a wrong return
    // address.
    Write(rva + scoreboardPrologueSize, {
        0x8B, 0x06,                    // mov eax, [esi]
        0x05, 0x00, 0x01, 0x00, 0x00,  // add eax, 0x100
        0x5E, 0x5D, 0x5B,              // pop esi; pop ebp; pop ebx
        0x83, 0xC4, 0x60,              // add esp, 0x60
        0xC3,                          // ret
    });
}

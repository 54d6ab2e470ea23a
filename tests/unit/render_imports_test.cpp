// What Scoreboard.asi asks of the loader: players do not all have the same D3DX runtime, so the
// plug-in must not import one (it looks D3DXCreateFontA up at run time instead).
#include "render/typeface.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary mode and stream buffer iterators keep each byte as it is, including line ends and
// whitespace. A file that cannot be opened gives an empty vector, which the tests check for before
// they go on.
std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expects the plug-in in the folder of the running test program: C:\out\tests.exe gives
// C:\out\Scoreboard.asi. The + 1 keeps the separator.
std::string PluginPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "Scoreboard.asi";
}

// The DLL names of a PE32 file's import and delay-import tables, read from the file itself.
class ImportTable {
public:
    explicit ImportTable(std::vector<unsigned char> file) : bytes(std::move(file)) {}

    // Appends to names and returns false when a header or a table entry lies outside the file or
    // the image is not PE32. Names found before such a failure stay in the list.
    bool Read(std::vector<std::string>& names) const
    {
        auto dos = At<IMAGE_DOS_HEADER>(0);
        if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE)
            return false;
        // A negative e_lfanew turns into a huge size_t, which At turns down like any other offset
        // beyond the end.
        auto nt = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
        if (nt == nullptr || nt->Signature != IMAGE_NT_SIGNATURE ||
            nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
            return false;
        // The section headers start after the optional header, whose real length is in the file
        // header. They must be set before the loops below, because ToOffset finds nothing while
        // sectionCount is 0.
        sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            reinterpret_cast<const unsigned char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
        sectionCount = nt->FileHeader.NumberOfSections;
        const IMAGE_DATA_DIRECTORY* directories = nt->OptionalHeader.DataDirectory;

        // An address of 0 means the image has no such table. The table carries no count used here;
        // an entry with a zero name ends it.
        for (DWORD rva = directories[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress; rva != 0;
             rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
            auto entry = At<IMAGE_IMPORT_DESCRIPTOR>(ToOffset(rva));
            if (entry == nullptr)
                return false;
            if (entry->Name == 0)
                break;
            names.push_back(NameAt(entry->Name));
        }
        // Delay-loaded DLLs have their own table with a different entry type, so a D3DX runtime
        // linked that way would not show up in the loop above.
        for (DWORD rva = directories[IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT].VirtualAddress; rva != 0;
             rva += sizeof(IMAGE_DELAYLOAD_DESCRIPTOR)) {
            auto entry = At<IMAGE_DELAYLOAD_DESCRIPTOR>(ToOffset(rva));
            if (entry == nullptr)
                return false;
            if (entry->DllNameRVA == 0)
                break;
            names.push_back(NameAt(entry->DllNameRVA));
        }
        return true;
    }

private:
    template <class T>
    const T* At(size_t offset) const
    {
        // Written as a subtraction because offset + sizeof(T) could wrap around for SIZE_MAX,
        // which ToOffset returns for an unmapped address. The first test keeps the subtraction
        // itself from going below zero.
        bool inside = offset <= bytes.size() && sizeof(T) <= bytes.size() - offset;
        return inside ? reinterpret_cast<const T*>(&bytes[offset]) : nullptr;
    }
    // Turns an address in the loaded image into a position in the file. With a section at address
    // 0x1000 and file position 0x400, 0x1234 becomes 0x634. SIZE_MAX means that no section covers
    // the address.
    size_t ToOffset(DWORD rva) const
    {
        for (WORD i = 0; i < sectionCount; ++i) {
            const IMAGE_SECTION_HEADER& s = sections[i];
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return SIZE_MAX;
    }
    std::string NameAt(DWORD rva) const
    {
        std::string name;
        // Stops at the terminator or at the end of the file; an unmapped address starts at
        // SIZE_MAX, so the loop does not run and the name stays empty.
        for (size_t offset = ToOffset(rva); offset < bytes.size() && bytes[offset] != 0; ++offset)
            name += static_cast<char>(bytes[offset]);
        return name;
    }

    std::vector<unsigned char> bytes;
    // Points into bytes, so it is valid only as long as that vector is unchanged. Mutable because
    // Read is const but fills it in.
    mutable const IMAGE_SECTION_HEADER* sections = nullptr;
    mutable WORD sectionCount = 0;
};

std::string Lower(std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(PluginImage, ImportsNoD3dxRuntime)
{
    std::vector<unsigned char> file = ReadWholeFile(PluginPath());
    ASSERT_FALSE(file.empty()) << PluginPath();
    std::vector<std::string> names;
    ASSERT_TRUE(ImportTable(file).Read(names));
    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_NE(std::find(names.begin(), names.end(), "KERNEL32.dll"), names.end()) << "the table was read";
    for (const std::string& name : names)
        EXPECT_EQ(Lower(name).rfind("d3dx", 0), std::string::npos) << "imports " << name;
}

// Both texts are linked into this test program as well; the test looks for that same run of bytes
// inside the plug-in file.
TEST(PluginImage, CarriesTheTypefaceAndItsLicence)
{
    std::vector<unsigned char> file = ReadWholeFile(PluginPath());
    ASSERT_FALSE(file.empty());
    const unsigned char* typeface = embeddedTypeface;
    auto found = std::search(file.begin(), file.end(), typeface, typeface + EmbeddedTypefaceSize());
    EXPECT_NE(found, file.end()) << "the whole font file";

    std::string licence = embeddedTypefaceLicence;
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(licence.find("The Inter Project Authors"), std::string::npos);
    auto text = reinterpret_cast<const unsigned char*>(licence.data());
    EXPECT_NE(std::search(file.begin(), file.end(), text, text + licence.size()), file.end()) << "the licence text";
}

}  // namespace

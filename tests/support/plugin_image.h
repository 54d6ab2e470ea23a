// Scoreboard.asi as a file, for the tests that read what the loader and Explorer read of it: the
// image beside the test program, its PE headers and the bytes at a relative virtual address.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<unsigned char> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// build/bin/Scoreboard.asi, beside the running test program.
inline std::string PluginPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1) + "Scoreboard.asi";
}

// A PE32 file's headers and sections, every read bounded by the file.
class PeImage {
public:
    explicit PeImage(std::vector<unsigned char> file) : bytes(std::move(file))
    {
        auto dos = At<IMAGE_DOS_HEADER>(0);
        if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE)
            return;
        auto nt = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
        if (nt == nullptr || nt->Signature != IMAGE_NT_SIGNATURE ||
            nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
            return;
        headers = nt;
        sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(
            reinterpret_cast<const unsigned char*>(&nt->OptionalHeader) + nt->FileHeader.SizeOfOptionalHeader);
        sectionCount = nt->FileHeader.NumberOfSections;
    }

    bool Valid() const { return headers != nullptr; }
    const IMAGE_DATA_DIRECTORY& Directory(int index) const { return headers->OptionalHeader.DataDirectory[index]; }

    template <class T>
    const T* At(size_t offset) const
    {
        bool inside = offset <= bytes.size() && sizeof(T) <= bytes.size() - offset;
        return inside ? reinterpret_cast<const T*>(&bytes[offset]) : nullptr;
    }
    size_t Size() const { return bytes.size(); }
    // The file offset of a relative virtual address; SIZE_MAX outside every section.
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
        for (size_t offset = ToOffset(rva); offset < bytes.size() && bytes[offset] != 0; ++offset)
            name += static_cast<char>(bytes[offset]);
        return name;
    }

private:
    std::vector<unsigned char> bytes;
    const IMAGE_NT_HEADERS32* headers = nullptr;
    const IMAGE_SECTION_HEADER* sections = nullptr;
    WORD sectionCount = 0;
};

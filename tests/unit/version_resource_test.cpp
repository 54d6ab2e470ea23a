// The version resource of Scoreboard.asi, read back from the built file as Explorer reads it for
// Properties > Details: the resource directory of its .rsrc section down to RT_VERSION, then the
// VS_VERSIONINFO tree (the fixed numbers and the English string table).
#include "core/version.h"

#include "support/plugin_image.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

// The first entry of a resource directory whose id is `id` (any id when -1): its offset in the
// section, a subdirectory or a data entry.
bool FindResourceEntry(const PeImage& image, size_t section, size_t directory, int id, DWORD& offset)
{
    auto dir = image.At<IMAGE_RESOURCE_DIRECTORY>(section + directory);
    if (dir == nullptr)
        return false;
    const int count = dir->NumberOfNamedEntries + dir->NumberOfIdEntries;
    for (int i = 0; i < count; ++i) {
        auto entry = image.At<IMAGE_RESOURCE_DIRECTORY_ENTRY>(section + directory + sizeof *dir + i * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY));
        if (entry == nullptr)
            return false;
        if (id < 0 || (!entry->NameIsString && entry->Id == id)) {
            offset = entry->OffsetToData;
            return true;
        }
    }
    return false;
}

// The file offset and size of the RT_VERSION resource (type, name, language: the first of each).
bool FindVersionResource(const PeImage& image, size_t& offset, size_t& size)
{
    const IMAGE_DATA_DIRECTORY& resources = image.Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
    const size_t section = image.ToOffset(resources.VirtualAddress);
    if (resources.VirtualAddress == 0 || section == SIZE_MAX)
        return false;
    DWORD entry = 0;
    const int levels[3] = {16 /* RT_VERSION */, -1, -1};
    for (int level : levels) {
        if ((entry & IMAGE_RESOURCE_DATA_IS_DIRECTORY) == 0 && level != levels[0])
            return false;
        if (!FindResourceEntry(image, section, entry & ~IMAGE_RESOURCE_DATA_IS_DIRECTORY, level, entry))
            return false;
    }
    auto data = image.At<IMAGE_RESOURCE_DATA_ENTRY>(section + entry);
    if ((entry & IMAGE_RESOURCE_DATA_IS_DIRECTORY) != 0 || data == nullptr)
        return false;
    offset = image.ToOffset(data->OffsetToData);
    size = data->Size;
    return offset != SIZE_MAX && offset + size <= image.Size();
}

// What a VS_VERSIONINFO holds: the fixed file info and every String of its StringFileInfo.
struct VersionInfo {
    VS_FIXEDFILEINFO fixed = {};
    std::map<std::string, std::string> strings;
};

size_t AlignUp(size_t offset) { return (offset + 3) & ~static_cast<size_t>(3); }

std::string Narrow(const wchar_t* text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length && text[i] != 0; ++i)
        out += text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}

// One node at `at` of `block` (wLength, wValueLength, wType, its key, its value, its children),
// each part on a 4-byte boundary; its children read in turn. Strings land in info by key.
bool ReadVersionNode(const unsigned char* block, size_t at, size_t end, int depth, VersionInfo& info)
{
    if (at + 6 > end)
        return false;
    const WORD* header = reinterpret_cast<const WORD*>(block + at);
    const size_t length = header[0], valueLength = header[1], type = header[2];
    if (length < 6 || at + length > end)
        return false;
    const wchar_t* key = reinterpret_cast<const wchar_t*>(block + at + 6);
    size_t keyChars = 0;
    while (at + 6 + 2 * keyChars < at + length && key[keyChars] != 0)
        ++keyChars;
    const std::string name = Narrow(key, keyChars);
    const size_t value = AlignUp(at + 6 + 2 * (keyChars + 1));
    const size_t valueBytes = type == 1 ? 2 * valueLength : valueLength;
    if (depth == 0 && valueBytes == sizeof info.fixed)
        std::memcpy(&info.fixed, block + value, sizeof info.fixed);
    if (depth == 3 && type == 1)
        info.strings[name] = Narrow(reinterpret_cast<const wchar_t*>(block + value), valueLength);
    for (size_t child = AlignUp(value + valueBytes); child < at + length;) {
        const size_t childLength = *reinterpret_cast<const WORD*>(block + child);
        if (childLength == 0 || !ReadVersionNode(block, child, at + length, depth + 1, info))
            return false;
        child = AlignUp(child + childLength);
    }
    return true;
}

std::string DottedVersion(DWORD high, DWORD low)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                  static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                  static_cast<unsigned long>(LOWORD(low)));
    return text;
}

TEST(PluginImage, CarriesTheBuildsVersionForPropertiesDetails)
{
    const std::vector<unsigned char> file = ReadWholeFile(PluginPath());
    ASSERT_FALSE(file.empty()) << PluginPath();
    const PeImage image(file);
    ASSERT_TRUE(image.Valid());
    size_t offset = 0, size = 0;
    ASSERT_TRUE(FindVersionResource(image, offset, size)) << "no RT_VERSION resource";
    VersionInfo info;
    ASSERT_TRUE(ReadVersionNode(file.data() + offset, 0, size, 0, info)) << "a VS_VERSIONINFO that does not parse";

    EXPECT_EQ(info.fixed.dwSignature, 0xFEEF04BDu);
    const std::string numbers = std::string(pluginVersion) + ".0";
    EXPECT_EQ(DottedVersion(info.fixed.dwFileVersionMS, info.fixed.dwFileVersionLS), numbers);
    EXPECT_EQ(DottedVersion(info.fixed.dwProductVersionMS, info.fixed.dwProductVersionLS), numbers);
    EXPECT_EQ(info.fixed.dwFileType, static_cast<DWORD>(VFT_DLL));

    const std::map<std::string, std::string> expected = {
        {"FileVersion", pluginVersion},
        {"ProductVersion", pluginVersion},
        {"ProductName", "Scoreboard"},
        {"FileDescription", "Scoreboard: a scalable, clickable TAB player list for SA-MP"},
        {"LegalCopyright", "Copyright (C) 2026 Zavrin HQ"},
        {"OriginalFilename", "Scoreboard.asi"},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_EQ(info.strings.count(key), 1u) << key << " missing";
        EXPECT_EQ(info.strings.at(key), value) << key;
    }
    EXPECT_EQ(std::string(pluginVersion).find_first_not_of("0123456789."), std::string::npos)
        << "the version is numbers and dots: " << pluginVersion;
}

}  // namespace

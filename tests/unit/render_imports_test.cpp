// What Scoreboard.asi asks of the loader: players do not all have the same D3DX runtime, so the
// plug-in must not import one (it looks D3DXCreateFontA up at run time instead).
#include "render/typeface.h"

#include "support/plugin_image.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// The DLL names of a PE32 file's import and delay-import tables, read from the file itself.
bool ReadImportNames(const PeImage& image, std::vector<std::string>& names)
{
    // False means the tables could not be read, which the caller must keep apart from a file that
    // imports nothing.
    if (!image.Valid())
        return false;
    // An address of 0 means the file has no such table, and the loop is skipped. Otherwise it goes
    // one descriptor at a time until the entry with no name that ends the table.
    for (DWORD rva = image.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT).VirtualAddress; rva != 0;
         rva += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        // Table addresses are relative to the loaded image, while these bytes come from the file
        // on disk, so each is turned into a file offset first.
        auto entry = image.At<IMAGE_IMPORT_DESCRIPTOR>(image.ToOffset(rva));
        // An unreadable entry fails the whole call; names found before it stay in the vector.
        if (entry == nullptr)
            return false;
        if (entry->Name == 0)
            break;
        names.push_back(image.NameAt(entry->Name));
    }
    // Delay-loaded DLLs have a table and an entry layout of their own, so the loop above would not
    // see them.
    for (DWORD rva = image.Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT).VirtualAddress; rva != 0;
         rva += sizeof(IMAGE_DELAYLOAD_DESCRIPTOR)) {
        auto entry = image.At<IMAGE_DELAYLOAD_DESCRIPTOR>(image.ToOffset(rva));
        if (entry == nullptr)
            return false;
        if (entry->DllNameRVA == 0)
            break;
        names.push_back(image.NameAt(entry->DllNameRVA));
    }
    return true;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(PluginImage, ImportsNoD3dxRuntime)
{
    std::vector<unsigned char> file = ReadWholeFile(PluginPath());
    ASSERT_FALSE(file.empty()) << PluginPath();
    std::vector<std::string> names;
    ASSERT_TRUE(ReadImportNames(PeImage(file), names));
    // An empty list would pass the loop below without checking anything.
    EXPECT_NE(std::find(names.begin(), names.end(), "KERNEL32.dll"), names.end()) << "the table was read";
    // rfind with position 0 matches only at the start, so this is a prefix test: "D3DX9_43.dll"
    // fails it and "d3d9.dll" passes.
    for (const std::string& name : names)
        EXPECT_EQ(Lower(name).rfind("d3dx", 0), std::string::npos) << "imports " << name;
}

TEST(PluginImage, CarriesTheTypefaceAndItsLicence)
{
    std::vector<unsigned char> file = ReadWholeFile(PluginPath());
    ASSERT_FALSE(file.empty());
    const unsigned char* typeface = embeddedTypeface;
    // Looks for the typeface as one unbroken run of bytes, so a truncated or compressed copy in
    // the plug-in would not be found.
    auto found = std::search(file.begin(), file.end(), typeface, typeface + EmbeddedTypefaceSize());
    EXPECT_NE(found, file.end()) << "the whole font file";

    std::string licence = embeddedTypefaceLicence;
    EXPECT_NE(licence.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_NE(licence.find("The Inter Project Authors"), std::string::npos);
    auto text = reinterpret_cast<const unsigned char*>(licence.data());
    // The length leaves out the terminating zero, so only the text itself has to be in the file.
    EXPECT_NE(std::search(file.begin(), file.end(), text, text + licence.size()), file.end()) << "the licence text";
}

}  // namespace

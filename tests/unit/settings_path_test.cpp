/*
 * Checks how the settings file's path is derived from the module's path and the length reported
 * for it. Normally the extension becomes .ini, or .ini is appended when the file name has no dot.
 * If the lookup failed, was truncated or leaves no room for the result, the bare name
 * Scoreboard.ini is used, so the result always fits the buffer and differs from the module path.
 */
#include "core/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The length is passed separately because GetModuleFileNameA reports 0 on failure and the buffer
// size on truncation, neither of which a string's own size can express.
std::string Derive(const std::string& modulePath, DWORD length)
{
    char out[MAX_PATH];
    DeriveSettingsPath(modulePath.c_str(), length, out);
    return out;
}

std::string Derive(const std::string& modulePath) { return Derive(modulePath, modulePath.size()); }

TEST(SettingsPath, ReplacesTheExtension)
{
    EXPECT_EQ(Derive("C:\\Games\\GTA San Andreas\\Scoreboard.asi"), "C:\\Games\\GTA San Andreas\\Scoreboard.ini");
    // Just the last dot starts the extension, so .v2 stays in the name.
    EXPECT_EQ(Derive("C:\\Games\\GTA\\scripts\\Scoreboard.v2.asi"), "C:\\Games\\GTA\\scripts\\Scoreboard.v2.ini");
    EXPECT_EQ(Derive("Z:/tmp/x/Scoreboard.asi"), "Z:/tmp/x/Scoreboard.ini");
}

TEST(SettingsPath, DotOnlyCountsInTheFileName)
{
    // Cutting at the folder's dot would give C:\GTA.ini, so the search has to stop at the last
    // separator, whether backslash or slash.
    EXPECT_EQ(Derive("C:\\GTA.SA\\Scoreboard"), "C:\\GTA.SA\\Scoreboard.ini");
    EXPECT_EQ(Derive("C:/GTA.SA/Scoreboard"), "C:/GTA.SA/Scoreboard.ini");
}

TEST(SettingsPath, NeverEqualsTheModulePath)
{
    struct Case {
        const char* what;
        std::string path;
        DWORD length;
        std::string expected;
    };
    // The folder is 3 + 240 + 1 = 244 characters long; the names below fill it up to the wanted
    // length.
    const std::string folder = "C:\\" + std::string(240, 'g') + "\\";
    const std::string full259 = folder + std::string(259 - folder.size(), 'n');
    // MAX_PATH is 260 including the terminating zero, so 255 characters plus .ini make 259, the
    // longest path that fits.
    const std::string fits255 = folder + std::string(255 - folder.size(), 'n');
    const std::string dotLate = folder + std::string(256 - folder.size(), 'n') + ".asi";  // 260: truncated
    const std::string dotAt255 = folder + std::string(255 - folder.size(), 'n') + ".as";   // 258 chars
    const std::string dotAt256 = folder + std::string(256 - folder.size(), 'n') + ".a";    // 258 chars
    const Case cases[] = {
        {"lookup failed", "", 0, "Scoreboard.ini"},
        {"259 characters, no dot", full259, 259, "Scoreboard.ini"},
        {"255 characters, no dot: .ini fits exactly", fits255, 255, fits255 + ".ini"},
        {"truncated by GetModuleFileNameA", dotLate.substr(0, 260), 260, "Scoreboard.ini"},
        {"dot at 255: .ini fits", dotAt255, 258, dotAt255.substr(0, 255) + ".ini"},
        {"dot at 256: .ini does not fit", dotAt256, 258, "Scoreboard.ini"},
    };
    for (const Case& c : cases) {
        std::string derived = Derive(c.path, c.length);
        EXPECT_EQ(derived, c.expected) << c.what;
        // With equal paths, saving the settings would target the module file itself.
        EXPECT_NE(derived, c.path) << c.what;
        EXPECT_LT(derived.size(), static_cast<size_t>(MAX_PATH)) << c.what;
    }
}

}  // namespace

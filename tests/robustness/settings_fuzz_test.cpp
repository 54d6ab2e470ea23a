// Junk in the settings file and in the rail's shared environment variables. Whatever the user,
// a crashed editor or another family member left there, loading gives values inside their
// ranges, a value saved reads back as saved, and nothing faults.
#include "robustness.h"

#include "core/friend_list.h"
#include "core/settings.h"
#include "rail/rail_state.h"
#include "support/friend_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using robustness::Random;

const char* const keys[] = {"enabled", "showFps", "sort",    "sortDescending", "playerColor",
                            "maxRows", "scale",   "opacity", "friendsFirst",   "readableColors", "language"};
const char* const railVariableNames[] = {railCollapsedVariable, colFactorVariable, railMoreVariable, railScrollVariable};

// Texts that sit on an edge of some parser: numbers out of every range, non-finite ones,
// overflowing integers, words with the right start.
const char* const edgeValues[] = {
    "",        "0",          "1",           "-1",          "2",           "7",           "score",     "SCORE1",
    "dot",     "None",       "text",        "8",           "22",          "3",           "40",        "2147483647",
    "-2147483648", "2147483648", "99999999999999999999", "0x7fffffff", "1e309", "-1e309", "nan", "inf", "-inf",
    "1.4000001", "0.7499999", "0.5", "1.0", "1.005", "1,25", ".", "-", "+", "1e", " 1.2", "1.2 junk",
    "760",     "1120",       "759",         "1121",        "-3",          "  +1000",     "10",        "01",
    "\"quoted\"", "'1'", "1;comment", "=", "[Settings]", "name", "PING", "names", "ru", "pt-BR", "PT_br", "auto", "ru-RU"};

std::string RandomText(Random& random, size_t length, bool binary)
{
    std::string text(length, ' ');
    for (char& c : text) {
        if (binary)
            c = static_cast<char>(random.Below(256));
        else
            c = static_cast<char>(32 + random.Below(95));
    }
    return text;
}

std::string RandomValue(Random& random)
{
    switch (random.Below(6)) {
    case 0: return random.Pick(edgeValues);
    case 1: return RandomText(random, random.Below(40), false);
    case 2: return RandomText(random, random.Below(40), true);
    case 3:  // an over-long line, now and then one past the profile functions' own buffers
        return RandomText(random, 33 + random.Below(random.OneIn(8) ? 70000 : 3000), random.OneIn(2));
    case 4: return random.Pick(edgeValues) + RandomText(random, random.Below(8), true);
    default: return std::to_string(static_cast<int32_t>(random.Next())) + "." + std::to_string(random.Below(1000));
    }
}

// A "names" value: names that may be friends and junk between them, now and then past the hundred
// or past the read's buffer.
std::string RandomNames(Random& random)
{
    if (random.OneIn(6))
        return RandomValue(random);
    std::string names;
    const uint32_t count = random.OneIn(5) ? 90 + random.Below(400) : random.Below(12);
    for (uint32_t i = 0; i < count; ++i) {
        if (i > 0)
            names += random.OneIn(10) ? " , " : ",";
        switch (random.Below(4)) {
        case 0: names += RandomText(random, 1 + random.Below(30), random.OneIn(3)); break;
        case 1: names += random.Pick(edgeValues); break;
        default: names += "Player_" + std::to_string(random.Below(2000)); break;
        }
    }
    return names;
}

std::string RandomIni(Random& random)
{
    if (random.OneIn(15))
        return RandomText(random, random.Below(5000), true);
    std::string text;
    if (random.OneIn(20))
        text += "\xFF\xFE";  // a byte-order mark of UTF-16 over 8-bit text
    text += random.OneIn(15) ? "[Other]\r\n" : "[Settings]\r\n";
    for (const char* key : keys) {
        if (random.OneIn(6))
            continue;
        text += key;
        text += "=" + RandomValue(random) + (random.OneIn(10) ? "\n" : "\r\n");
        if (random.OneIn(12))
            text += std::string(key) + "=" + RandomValue(random) + "\r\n";  // a duplicate key
    }
    if (random.OneIn(8))
        text += RandomText(random, random.Below(200), true);
    if (random.OneIn(2))
        text += "[Friends]\r\nnames=" + RandomNames(random) + "\r\n";
    return text;
}

bool IsBoolByte(const bool& value)
{
    unsigned char byte = 0;
    std::memcpy(&byte, &value, 1);
    return byte <= 1;
}

std::string CheckRanges(const ScoreboardSettings& s)
{
    if (!IsBoolByte(s.enabled) || !IsBoolByte(s.showFps) || !IsBoolByte(s.sortDescending) ||
        !IsBoolByte(s.friendsFirst) || !IsBoolByte(s.readableColors))
        return "a flag that is neither true nor false";
    if (s.sort != Id && s.sort != Score && s.sort != Name && s.sort != Ping)
        return "sort " + std::to_string(s.sort);
    if (s.playerColor != Dot && s.playerColor != Text && s.playerColor != None)
        return "playerColor " + std::to_string(s.playerColor);
    if (s.maxRows < minRows || s.maxRows > maxRowsLimit)
        return "maxRows " + std::to_string(s.maxRows);
    if (!std::isfinite(s.scale) || s.scale < minScale || s.scale > maxScale)
        return "scale " + std::to_string(s.scale);
    if (!std::isfinite(s.opacity) || s.opacity < minOpacity || s.opacity > maxOpacity)
        return "opacity " + std::to_string(s.opacity);
    if (s.language < AutoLanguage || s.language >= languageCount)
        return "language " + std::to_string(s.language);
    return "";
}

// The list as loaded: at most a hundred names, each one that can be a friend and there once.
std::string CheckFriends(const FriendList& list)
{
    if (list.count < 0 || list.count > maxFriends)
        return "friends " + std::to_string(list.count);
    for (int32_t i = 0; i < list.count; ++i) {
        if (!IsValidFriendName(list.names[i]))
            return std::string("a friend named \"") + list.names[i] + "\"";
        if (i > 0 && std::strcmp(list.folded[i - 1], list.folded[i]) >= 0)
            return std::string("friends out of order or twice: \"") + list.names[i] + "\"";
    }
    return "";
}

std::string CheckReadBack(const ScoreboardSettings& saved, const ScoreboardSettings& read)
{
    if (saved.enabled != read.enabled || saved.showFps != read.showFps || saved.sort != read.sort ||
        saved.sortDescending != read.sortDescending || saved.playerColor != read.playerColor ||
        saved.maxRows != read.maxRows || saved.friendsFirst != read.friendsFirst ||
        saved.readableColors != read.readableColors || saved.language != read.language)
        return "a flag, an order or a count read back otherwise";
    // Two decimals in the file: at most half a hundredth away.
    if (std::fabs(saved.scale - read.scale) > 0.0051f || std::fabs(saved.opacity - read.opacity) > 0.0051f)
        return "scale " + std::to_string(saved.scale) + " read back as " + std::to_string(read.scale) + ", opacity " +
               std::to_string(saved.opacity) + " as " + std::to_string(read.opacity);
    return "";
}

class SettingsFuzz : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        std::snprintf(folder, sizeof folder, "%sscoreboard_robustness_%lu", temp, GetCurrentProcessId());
        CreateDirectoryA(folder, nullptr);
    }
    void TearDown() override
    {
        SetSettingsPath("");
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "", false);
        RemoveDirectoryA(folder);
    }
    // A fresh file per body: Wine keeps a profile file cached while its time looks unchanged.
    std::string NextPath()
    {
        char path[MAX_PATH];
        std::snprintf(path, sizeof path, "%s\\Scoreboard.%d.ini", folder, ++files);
        return path;
    }
    static void Forget(const std::string& path)
    {
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }

    char folder[MAX_PATH] = {};
    int files = 0;
};

// One INI body: loaded, checked, then (now and then) the file is deleted or made read-only before
// the save, or the path leads nowhere; what was saved reads back as saved.
TEST_F(SettingsFuzz, JunkInEveryKeyLoadsInsideTheRangesAndSavesWhatItHolds)
{
    robustness::AreaFigures& area = robustness::Area("settings");
    robustness::AreaClock clock(area);
    Random random = robustness::RandomFor("settings");
    const int64_t exceptionsBefore = robustness::ExceptionsSeen();
    int failures = 0;
    for (int i = robustness::Count(20, 300); i > 0; --i) {  // about a second each under emulation
        const std::string path = NextPath();
        std::ofstream(path, std::ios::binary) << RandomIni(random);
        SetSettingsPath(path.c_str());
        settings = ScoreboardSettings{};
        LoadSettings();
        ++area.cases;
        std::string problem = CheckRanges(settings);
        if (problem.empty())
            problem = CheckFriends(friendList);

        const uint32_t fate = random.Below(8);
        if (fate == 0)
            DeleteFileA(path.c_str());  // gone before the save: the save makes it again
        else if (fate == 1)
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        char missing[MAX_PATH + 32];
        std::snprintf(missing, sizeof missing, "%s\\missing\\folder\\Scoreboard.ini", folder);
        if (fate == 2)
            SetSettingsPath(missing);
        const ScoreboardSettings saved = settings;
        const std::string savedFriends = JoinedFriendNames(friendList);
        const bool written = SaveSettings();
        if (problem.empty() && fate == 2 && written)
            problem = "a save into a missing folder reported success";
        if (problem.empty() && fate != 1 && fate != 2 && !written)
            problem = "a save into a writable folder failed";
        if (problem.empty() && written) {
            settings = ScoreboardSettings{};
            LoadSettings();
            problem = CheckReadBack(saved, settings);
            if (problem.empty() && JoinedFriendNames(friendList) != savedFriends)
                problem = "friends \"" + savedFriends + "\" read back as \"" + JoinedFriendNames(friendList) + "\"";
        }
        if (!problem.empty() && ++failures <= 5)
            ADD_FAILURE() << "body " << files << " (seed " << robustness::Seed() << ", fate " << fate << "): " << problem;
        Forget(path);
    }
    area.faults += robustness::ExceptionsSeen() - exceptionsBefore;
    EXPECT_EQ(failures, 0);
}

// The four shared variables with random bytes, numbers on every edge and over-long values, as a
// sibling of another version might leave them: every read stays within its range.
TEST(RailVariablesFuzz, JunkInTheSharedVariablesReadsInsideTheRanges)
{
    robustness::AreaFigures& area = robustness::Area("environment");
    robustness::AreaClock clock(area);
    Random random = robustness::RandomFor("environment");
    const int64_t exceptionsBefore = robustness::ExceptionsSeen();
    int failures = 0;
    for (int i = robustness::Count(300, 5000); i > 0; --i) {
        for (const char* name : railVariableNames) {
            if (random.OneIn(8)) {
                SetEnvironmentVariableA(name, nullptr);
                continue;
            }
            std::string value = random.OneIn(3) ? random.Pick(edgeValues) : RandomValue(random);
            if (value.size() > 32000)
                value.resize(32000);
            for (char& c : value)
                if (c == '\0')
                    c = '\x01';
            SetEnvironmentVariableA(name, value.c_str());
        }
        const int maxScroll = static_cast<int>(random.Below(40));
        const bool collapsed = ReadRailCollapsed();
        const float factor = ReadColFactor();
        const bool more = ReadRailMore();
        const int scroll = ReadRailScroll(maxScroll);
        ++area.cases;
        std::string problem;
        if (!IsBoolByte(collapsed) || !IsBoolByte(more))
            problem = "a flag that is neither true nor false";
        else if (!std::isfinite(factor) || factor < minColFactor || factor > maxColFactor)
            problem = "column factor " + std::to_string(factor);
        else if (scroll < 0 || scroll > maxScroll)
            problem = "scroll " + std::to_string(scroll) + " of " + std::to_string(maxScroll);
        if (!problem.empty() && ++failures <= 5)
            ADD_FAILURE() << "round " << i << " (seed " << robustness::Seed() << "): " << problem;
    }
    for (const char* name : railVariableNames)
        SetEnvironmentVariableA(name, nullptr);
    area.faults += robustness::ExceptionsSeen() - exceptionsBefore;
    EXPECT_EQ(failures, 0);
}

}  // namespace

#include "core/settings.h"

#include "core/friend_list.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <float.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// A real INI file in the temp folder, used as the settings path for one test.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        std::snprintf(path, sizeof path, "%sscoreboard_settings_test_%lu.ini", folder, GetCurrentProcessId());
        DeleteFileA(path);
        SetSettingsPath(path);
        LoadSettings();  // as the plug-in does first; forgets what an earlier test wrote here
    }
    void TearDown() override
    {
        SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path);
        SetSettingsPath("");
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "", false);
    }
    void WriteFile(const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string ReadFile()
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Each body goes to a file of its own: Wine keeps a read profile file cached while its
    // modification time looks unchanged, and a file system with coarse times would hand a
    // second body written within the same second the first one's values.
    ScoreboardSettings LoadFrom(const std::string& body)
    {
        char bodyPath[MAX_PATH + 16];
        std::snprintf(bodyPath, sizeof bodyPath, "%s.%d.ini", path, ++bodies);
        std::ofstream(bodyPath, std::ios::binary) << "[Settings]\r\n" + body;
        SetSettingsPath(bodyPath);
        settings = ScoreboardSettings{};
        LoadSettings();
        DeleteFileA(bodyPath);
        SetSettingsPath(path);
        return settings;
    }
    char path[MAX_PATH];
    int bodies = 0;
};

void ExpectSettings(const ScoreboardSettings& s, const ScoreboardSettings& expected)
{
    EXPECT_EQ(s.enabled, expected.enabled);
    EXPECT_EQ(s.showFps, expected.showFps);
    EXPECT_EQ(s.sort, expected.sort);
    EXPECT_EQ(s.sortDescending, expected.sortDescending);
    EXPECT_EQ(s.playerColor, expected.playerColor);
    EXPECT_EQ(s.maxRows, expected.maxRows);
    EXPECT_FLOAT_EQ(s.scale, expected.scale);
    EXPECT_FLOAT_EQ(s.opacity, expected.opacity);
    EXPECT_EQ(s.friendsFirst, expected.friendsFirst);
    EXPECT_EQ(s.readableColors, expected.readableColors);
    EXPECT_EQ(s.friendAlerts, expected.friendAlerts);
    EXPECT_EQ(s.language, expected.language);
}

void ExpectDefaults(const ScoreboardSettings& s)
{
    ExpectSettings(s, ScoreboardSettings{true, true, Id, false, Text, 14, 1.0f, 0.9f, true, true, true});
}

TEST_F(SettingsFile, AbsentOrEmptyFileGivesTheDefaults)
{
    settings.maxRows = 3;  // must be overwritten by the defaults of the reads
    LoadSettings();
    ExpectDefaults(settings);
    ExpectDefaults(LoadFrom(""));
    WriteFile("");
    LoadSettings();
    ExpectDefaults(settings);
}

// The defaults' sort direction is each column's own: no "sortDescending"; no friends, no section.
TEST_F(SettingsFile, FreshSaveHoldsTheKeysInOrder)
{
    SaveSettings();
    EXPECT_EQ(ReadFile(),
              "[Settings]\r\nenabled=1\r\nshowFps=1\r\nsort=id\r\nplayerColor=text\r\n"
              "maxRows=14\r\nscale=1.00\r\nopacity=0.90\r\nfriendsFirst=1\r\nreadableColors=1\r\n"
              "friendAlerts=1\r\nlanguage=auto\r\n");
}

// The file held open without sharing, as another program may hold it: writes to it fail. (Wine
// run as root writes through the read-only attribute, so that cannot stand in for a refusal.)
TEST_F(SettingsFile, SaveWritesOnlyChangedKeysAndReportsRefusedWrites)
{
    ASSERT_TRUE(SaveSettings());
    HANDLE lock = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SaveSettings()) << "nothing changed, so nothing is written to the locked file";
    settings.maxRows = 15;
    EXPECT_FALSE(SaveSettings()) << "the changed key cannot be written";
    CloseHandle(lock);
    EXPECT_NE(ReadFile().find("maxRows=14"), std::string::npos);

    EXPECT_TRUE(SaveSettings()) << "the refused key is tried again";
    EXPECT_NE(ReadFile().find("maxRows=15"), std::string::npos);

    SetSettingsPath("");
    EXPECT_FALSE(SaveSettings()) << "no file beside the plug-in: nothing is saved";
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    SetSettingsPath(folder);
    EXPECT_FALSE(SaveSettings()) << "the path names a folder";
}

// The keys and values of the file's text, read directly (not through the profile functions,
// whose cache would answer for the file).
std::map<std::string, std::string> KeysOf(const std::string& text)
{
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// Wine keeps the latest few profile files in memory and writes a cached file out whole, even
// after it was deleted; reading others pushes ours out, as a long game session does.
void PushProfileCacheOut()
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    for (int i = 0; i < 12; ++i) {
        char other[MAX_PATH], value[8];
        std::snprintf(other, sizeof other, "%sscoreboard_other_%lu_%d.ini", folder, GetCurrentProcessId(), i);
        std::ofstream(other, std::ios::binary) << "[Other]\r\nkey=1\r\n";
        GetPrivateProfileStringA("Other", "key", "", value, sizeof value, other);
        DeleteFileA(other);
    }
}

// A player cleans the folder, a mod manager or a second game writes its own file: the next change
// in the window must not leave a file of one key, whose others would fall back to their defaults
// (or keep the other values) at the next start, nor one without the friends.
TEST_F(SettingsFile, AFileDeletedOrReplacedSinceTheLastSaveGetsEveryKey)
{
    enum class Change { deleted, replacedLater, replacedSameSecond };
    for (Change change : {Change::deleted, Change::replacedLater, Change::replacedSameSecond}) {
        SCOPED_TRACE(static_cast<int>(change));
        settings = ScoreboardSettings{};
        settings.sort = Score;
        settings.sortDescending = true;
        settings.maxRows = 18;
        ASSERT_TRUE(AddFriend(friendList, "Ann"));
        ASSERT_TRUE(SaveSettings());
        FILETIME written = {};
        HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        GetFileTime(file, nullptr, nullptr, &written);
        CloseHandle(file);

        DeleteFileA(path);
        if (change == Change::deleted) {
            PushProfileCacheOut();
        } else {
            WriteFile("[Settings]\r\nenabled=0\r\nshowFps=0\r\nsort=id\r\nplayerColor=dot\r\nmaxRows=9\r\n"
                      "scale=1.30\r\nopacity=0.55\r\n");
            // Later: two seconds on. In the same second: the very time of our last write, so that
            // only the size tells.
            ULARGE_INTEGER time = {{written.dwLowDateTime, written.dwHighDateTime}};
            time.QuadPart += change == Change::replacedLater ? 20000000ull : 0;
            const FILETIME stamp = {time.LowPart, time.HighPart};
            file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               0, nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            SetFileTime(file, nullptr, nullptr, &stamp);
            CloseHandle(file);
        }

        settings.showFps = false;  // one toggle in the window
        ASSERT_TRUE(SaveSettings());
        const std::map<std::string, std::string> expected = {
            {"enabled", "1"},        {"showFps", "0"},       {"sort", "score"}, {"playerColor", "text"},
            {"maxRows", "18"},       {"scale", "1.00"},      {"opacity", "0.90"}, {"friendsFirst", "1"},
            {"readableColors", "1"}, {"friendAlerts", "1"}, {"language", "auto"},
            {"names", "Ann"}};  // the last one from [Friends]
        EXPECT_EQ(KeysOf(ReadFile()), expected);
        DeleteFileA(path);
    }
}

TEST_F(SettingsFile, WordsAndNumbersOfTheChoiceKeys)
{
    struct Case {
        const char* sortText;
        SortOrder sort;
        const char* colorText;
        PlayerColorMode color;
    };
    const Case cases[] = {
        {"score", Score, "dot", Dot},    {"SCORE", Score, "DOT", Dot},   {"1", Score, "0", Dot},
        {"2", Id, "None", None},         {"id", Id, "2", None},          {"0", Id, "1", Text},
        {"points", Id, "rainbow", Text}, {"01", Id, "00", Text},         {" score", Score, "text", Text},
        {"name", Name, "dot", Dot},      {"NAME", Name, "dot", Dot},     {"Ping", Ping, "dot", Dot},
        {"3", Id, "dot", Dot},           {"names", Id, "dot", Dot},
    };
    for (const Case& c : cases) {
        ScoreboardSettings s = LoadFrom(std::string("sort=") + c.sortText + "\r\nplayerColor=" + c.colorText + "\r\n");
        EXPECT_EQ(s.sort, c.sort) << "sort=" << c.sortText;
        EXPECT_EQ(s.playerColor, c.color) << "playerColor=" << c.colorText;
    }
}

TEST_F(SettingsFile, NumbersAreClamped)
{
    struct Case {
        const char* rows;
        int32_t maxRows;
        const char* scale;
        float scaleValue;
        const char* opacity;
        float opacityValue;
    };
    const Case cases[] = {
        {"3", 8, "2", 1.4f, "0.3", 0.5f},
        {"40", 22, "0.5", 0.75f, "1.5", 1.0f},
        {"-5", 8, "abc", 1.0f, "x", 0.9f},  // no number: the default
        {"many", 14, "1.15", 1.15f, "0.75", 0.75f},
        {"22", 22, "1.4", 1.4f, "1", 1.0f},
        {"8", 8, "1.2x", 1.2f, "0.6.1", 0.6f},  // the longest numeric prefix counts
        {"17", 17, "nan", 1.0f, "inf", 0.9f},  // not finite: no number
        {"12", 12, "1e0", 1.0f, "-inf", 0.9f},
    };
    for (const Case& c : cases) {
        ScoreboardSettings s = LoadFrom(std::string("maxRows=") + c.rows + "\r\nscale=" + c.scale +
                                        "\r\nopacity=" + c.opacity + "\r\n");
        EXPECT_EQ(s.maxRows, c.maxRows) << c.rows;
        EXPECT_FLOAT_EQ(s.scale, c.scaleValue) << c.scale;
        EXPECT_FLOAT_EQ(s.opacity, c.opacityValue) << c.opacity;
    }
}

// Every key with the forms a player may write, and what anything else gives: its default.
TEST_F(SettingsFile, EveryKeyTakesItsFormsAndFallsBackToItsDefault)
{
    struct Case {
        const char* body;  // lines of [Settings]
        const char* key;   // the field looked at
        const char* read;  // its value as the test writes it: 1/0, the word, the count, two decimals
    };
    const Case cases[] = {
        {"enabled=1", "enabled", "1"},          {"enabled=0", "enabled", "0"},
        {"enabled=true", "enabled", "1"},       {"enabled=FALSE", "enabled", "0"},
        {"enabled=Yes", "enabled", "1"},        {"enabled=no", "enabled", "0"},
        {"enabled=ON", "enabled", "1"},         {"enabled=off", "enabled", "0"},
        {"enabled=7", "enabled", "1"},          {"enabled=maybe", "enabled", "1"},
        {"enabled=", "enabled", "1"},           {"enabled=\"off\"", "enabled", "0"},
        {"enabled= no ", "enabled", "0"},       {"enabled=nope", "enabled", "1"},
        {"showFps=off", "showFps", "0"},        {"showFps=junk", "showFps", "1"},
        {"showFps=False", "showFps", "0"},      {"showFps=-1", "showFps", "1"},
        {"sortDescending=yes", "sortDescending", "1"},
        {"sortDescending=junk", "sortDescending", "0"},  // the column's own: id low to high
        {"sort=score\r\nsortDescending=junk", "sortDescending", "1"},
        {"sort=score\r\nsortDescending=off", "sortDescending", "0"},
        {"friendsFirst=no", "friendsFirst", "0"}, {"friendsFirst=nein", "friendsFirst", "1"},
        {"readableColors=Off", "readableColors", "0"}, {"readableColors=?", "readableColors", "1"},
        {"friendAlerts=0", "friendAlerts", "0"}, {"friendAlerts=FALSE", "friendAlerts", "0"},
        {"friendAlerts=sometimes", "friendAlerts", "1"},
        {"sort=score", "sort", "score"},        {"sort=SCORE", "sort", "score"},
        {"sort=1", "sort", "score"},            {"sort=Name", "sort", "name"},
        {"sort=ping", "sort", "ping"},          {"sort=2", "sort", "id"},
        {"sort=points", "sort", "id"},          {"sort=", "sort", "id"},
        {"playerColor=dot", "playerColor", "dot"}, {"playerColor=0", "playerColor", "dot"},
        {"playerColor=None", "playerColor", "none"}, {"playerColor=2", "playerColor", "none"},
        {"playerColor=1", "playerColor", "text"}, {"playerColor=rainbow", "playerColor", "text"},
        {"maxRows=16", "maxRows", "16"},        {"maxRows=3", "maxRows", "8"},
        {"maxRows=40", "maxRows", "22"},        {"maxRows=16 rows", "maxRows", "16"},
        {"maxRows=many", "maxRows", "14"},      {"maxRows=", "maxRows", "14"},
        {"maxRows=-5", "maxRows", "8"},         {"maxRows=99999999999", "maxRows", "22"},
        {"scale=1.15", "scale", "1.15"},        {"scale=100", "scale", "1.00"},
        {"scale=90%", "scale", "0.90"},         {"scale=115 %", "scale", "1.15"},
        {"scale=2", "scale", "1.40"},           {"scale=0.5", "scale", "0.75"},
        {"scale=250", "scale", "1.40"},         {"scale=10", "scale", "1.40"},
        {"scale=11", "scale", "0.75"},          {"scale=abc", "scale", "1.00"},
        {"scale=inf", "scale", "1.00"},         {"scale=1e309", "scale", "1.00"},
        {"scale=1,25", "scale", "1.00"},        {"scale=", "scale", "1.00"},
        {"opacity=0.55", "opacity", "0.55"},    {"opacity=90", "opacity", "0.90"},
        {"opacity=75%", "opacity", "0.75"},     {"opacity=100%", "opacity", "1.00"},
        {"opacity=0.3", "opacity", "0.50"},     {"opacity=30", "opacity", "0.50"},
        {"opacity=1.5", "opacity", "1.00"},     {"opacity=x", "opacity", "0.90"},
        {"opacity=-inf", "opacity", "0.90"},    {"opacity=nan", "opacity", "0.90"},
        {"language=ru", "language", "ru"},      {"language=RU", "language", "ru"},
        {"language=uk", "language", "uk"},      {"language=es", "language", "es"},
        {"language=pt-BR", "language", "pt-BR"}, {"language=pt", "language", "pt-BR"},
        {"language=PT_br", "language", "pt-BR"}, {"language=pl", "language", "pl"},
        {"language=id", "language", "id"},      {"language=tr", "language", "tr"},
        {"language=en", "language", "en"},      {"language=auto", "language", "auto"},
        {"language=", "language", "auto"},      {"language=de", "language", "auto"},
        {"language=russian", "language", "auto"}, {"language=ua", "language", "auto"},
        {"language=\"ru\"", "language", "ru"},  {"language= tr ", "language", "tr"},
    };
    for (const Case& c : cases) {
        const ScoreboardSettings s = LoadFrom(std::string(c.body) + "\r\n");
        const std::string key = c.key;
        char read[16] = "?";
        if (key == "enabled" || key == "showFps" || key == "sortDescending" || key == "friendsFirst" ||
            key == "readableColors" || key == "friendAlerts") {
            const bool value = key == "enabled" ? s.enabled : key == "showFps" ? s.showFps
                             : key == "sortDescending" ? s.sortDescending : key == "friendsFirst" ? s.friendsFirst
                             : key == "readableColors" ? s.readableColors
                                                       : s.friendAlerts;
            std::snprintf(read, sizeof read, "%d", value ? 1 : 0);
        } else if (key == "language") {
            std::snprintf(read, sizeof read, "%s", FormatLanguage(s.language));
        } else if (key == "sort") {
            const char* const words[] = {"id", "score", "name", "ping"};
            std::snprintf(read, sizeof read, "%s", words[s.sort]);
        } else if (key == "playerColor") {
            const char* const words[] = {"dot", "text", "none"};
            std::snprintf(read, sizeof read, "%s", words[s.playerColor]);
        } else if (key == "maxRows") {
            std::snprintf(read, sizeof read, "%d", static_cast<int>(s.maxRows));
        } else {
            std::snprintf(read, sizeof read, "%.2f", key == "scale" ? s.scale : s.opacity);
        }
        EXPECT_STREQ(read, c.read) << c.body;
    }
}

// A file as the plug-in has always written it, with a player's comments and a section of someone
// else's: it loads to its values, and a change rewrites only its own line.
TEST_F(SettingsFile, AFileWrittenBeforeLoadsAsItIsAndKeepsEveryOtherLine)
{
    const std::string before =
        "; my settings\r\n[Settings]\r\nenabled=1\r\nshowFps=0\r\nsort=score\r\nplayerColor=dot\r\n"
        "maxRows=18\r\nscale=1.15\r\nopacity=0.75\r\nfriendsFirst=0\r\nreadableColors=1\r\nlanguage=ru\r\n\r\n"
        "[Friends]\r\nnames=Ann_Lee,bob\r\n\r\n[Someone]\r\nkey = value\r\n";
    WriteFile(before);
    LoadSettings();
    ExpectSettings(settings, ScoreboardSettings{true, false, Score, true, Dot, 18, 1.15f, 0.75f, false, true, true, Russian});
    EXPECT_EQ(friendList.count, 2);

    ASSERT_TRUE(SaveSettings());
    // The key this file did not know yet comes after its section's last.
    std::string saved = before;
    saved.insert(saved.find("language=ru\r\n") + 13, "friendAlerts=1\r\n");
    EXPECT_EQ(ReadFile(), saved) << "every key written again, each as it was";
    settings.maxRows = 12;
    ASSERT_TRUE(SaveSettings());
    std::string after = saved;
    after.replace(after.find("maxRows=18"), 10, "maxRows=12");
    EXPECT_EQ(ReadFile(), after);
}

// A file saved as UTF-8 (with or without a byte order mark) or as UTF-16: its values read, and it
// is written back in its own encoding. The names are Latin ones, so that this process's code page
// (1252) holds them; the Cyrillic ones are read in a process of code page 1251 (code_page_test).
TEST_F(SettingsFile, AUtf8OrUtf16FileReadsAndStaysInItsEncoding)
{
    WriteFile("\xEF\xBB\xBF[Settings]\r\nenabled=0\r\nmaxRows=9\r\n[Friends]\r\nnames=Jos\xC3\xA9,Ann\r\n");
    LoadSettings();
    EXPECT_FALSE(settings.enabled) << "the section on the mark's line";
    EXPECT_EQ(settings.maxRows, 9);
    EXPECT_TRUE(IsFriend(friendList, "Jos\xE9"));
    ASSERT_TRUE(AddFriend(friendList, "Ren\xE9" "e"));
    settings.enabled = true;
    ASSERT_TRUE(SaveSettings());
    std::string text = ReadFile();
    EXPECT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "the mark stays";
    EXPECT_NE(text.find("names=Jos\xC3\xA9,Ann,Ren\xC3\xA9" "e\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("enabled=1\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\xE9'), std::string::npos) << "no byte of the ANSI code page";

    // Without a mark: the names' line tells, or, when it is all ASCII, the rest of the file.
    struct Case {
        const char* body;
        const char* added;  // the bytes the added "Renée" is written in
    };
    const Case cases[] = {
        {"[Friends]\r\nnames=Jos\xC3\xA9\r\n", "Ren\xC3\xA9" "e"},
        {"; Jos\xC3\xA9's friends\r\n[Friends]\r\nnames=Ann\r\n", "Ren\xC3\xA9" "e"},
        {"[Friends]\r\nnames=Jos\xE9\r\n", "Ren\xE9" "e"},  // not UTF-8: the ANSI code page
        {"[Friends]\r\nnames=Ann\r\n", "Ren\xE9" "e"},
    };
    for (const Case& c : cases) {
        WriteFile(c.body);
        LoadSettings();
        ASSERT_TRUE(AddFriend(friendList, "Ren\xE9" "e"));
        ASSERT_TRUE(SaveSettings());
        text = ReadFile();
        EXPECT_NE(text.find(std::string(",") + c.added + "\r\n"), std::string::npos) << c.body << ": " << text;
        LoadSettings();
        EXPECT_TRUE(IsFriend(friendList, "Ren\xE9" "e")) << c.body;
        EXPECT_EQ(friendList.count, 2) << c.body;
    }

    // A UTF-8 name whose letters the code page lacks (Cyrillic under 1252) is no friend, and stays.
    WriteFile("[Friends]\r\nnames=Ann,\xD0\xAF\xD1\x80\r\n");
    LoadSettings();
    EXPECT_EQ(friendList.count, 1);
    ASSERT_TRUE(AddFriend(friendList, "Bob"));
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=Ann,\xD0\xAF\xD1\x80,Bob\r\n"), std::string::npos) << ReadFile();

    // UTF-16 with its mark, as an older Notepad saved "Unicode".
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("[\0S\0e\0t\0t\0i\0n\0g\0s\0]\0\r\0\n\0"
                                                                           "m\0a\0x\0R\0o\0w\0s\0=\0" "1\0" "9\0\r\0\n\0",
                                                                           44);
    WriteFile(utf16);
    LoadSettings();
    EXPECT_EQ(settings.maxRows, 19);
    settings.maxRows = 20;
    ASSERT_TRUE(SaveSettings());
    text = ReadFile();
    EXPECT_EQ(text.compare(0, 2, "\xFF\xFE"), 0);
    EXPECT_NE(text.find(std::string("m\0a\0x\0R\0o\0w\0s\0=\0" "2\0" "0\0\r\0\n\0", 24)), std::string::npos);
    LoadSettings();
    EXPECT_EQ(settings.maxRows, 20);
}

// A game of Russian players (ctest unit_code_page_1251): the file Notepad saved as UTF-8 gives
// the names in code page 1251, as the game shows them, and a friend added goes in as UTF-8.
class SettingsInCodePage1251 : public SettingsFile {};

TEST_F(SettingsInCodePage1251, AUtf8FileGivesItsCyrillicNamesInTheAnsiCodePage)
{
    if (GetACP() != 1251)
        GTEST_SKIP() << "run in code page 1251 by ctest unit_code_page_1251";
    // "Ярослав", in UTF-8 on the line.
    WriteFile("[Friends]\r\nnames=\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2\r\n");
    LoadSettings();
    EXPECT_TRUE(IsFriend(friendList, "\xDF\xF0\xEE\xF1\xEB\xE0\xE2"));
    EXPECT_TRUE(IsFriend(friendList, "\xFF\xF0\xEE\xF1\xEB\xE0\xE2")) << "in small letters too";
    ASSERT_TRUE(AddFriend(friendList, "\xC8\xE2\xE0\xED"));  // "Иван"
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=\xD0\xAF\xD1\x80\xD0\xBE\xD1\x81\xD0\xBB\xD0\xB0\xD0\xB2,"
                              "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\r\n"),
              std::string::npos)
        << ReadFile();
}

TEST_F(SettingsFile, BooleansReadAnyNonZeroAndWriteOne)
{
    ScoreboardSettings s = LoadFrom("enabled=7\r\nshowFps=0\r\nfriendsFirst=0\r\nreadableColors=5\r\n");
    EXPECT_TRUE(s.enabled);
    EXPECT_FALSE(s.showFps);
    EXPECT_FALSE(s.friendsFirst);
    EXPECT_TRUE(s.readableColors);
    SaveSettings();
    const std::string text = ReadFile();
    EXPECT_NE(text.find("enabled=1\r\nshowFps=0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("friendsFirst=0\r\nreadableColors=1\r\n"), std::string::npos) << text;
}

// The direction is kept as it is in memory, but the file only holds one other than the column's
// own: a file without the key (every file from before) reads as always, and an older plug-in
// reading a newer file finds its "id" or "score" in their usual direction.
TEST_F(SettingsFile, SortDirectionIsInTheFileOnlyWhenNotTheColumnsOwn)
{
    struct Case {
        SortOrder sort;
        bool descending;
        const char* sortText;
        const char* direction;  // the key's value; "(absent)" without it
    };
    const Case cases[] = {
        {Id, false, "id", "(absent)"},     {Id, true, "id", "1"},          {Score, true, "score", "(absent)"},
        {Score, false, "score", "0"},      {Name, false, "name", "(absent)"}, {Name, true, "name", "1"},
        {Ping, true, "ping", "1"},         {Ping, false, "ping", "(absent)"},
    };
    for (const Case& c : cases) {
        settings.sort = c.sort;
        settings.sortDescending = c.descending;
        ASSERT_TRUE(SaveSettings());
        const std::map<std::string, std::string> keys = KeysOf(ReadFile());
        const auto direction = keys.find("sortDescending");
        EXPECT_EQ(keys.at("sort"), c.sortText);
        EXPECT_EQ(direction == keys.end() ? "(absent)" : direction->second, c.direction) << c.sortText;
        settings = ScoreboardSettings{};
        LoadSettings();
        EXPECT_EQ(settings.sort, c.sort) << c.sortText;
        EXPECT_EQ(settings.sortDescending, c.descending) << c.sortText;
    }
    struct Read {
        const char* body;
        SortOrder sort;
        bool descending;
    };
    const Read reads[] = {
        {"sort=score\r\n", Score, true},  {"sort=score\r\nsortDescending=0\r\n", Score, false},
        {"sort=id\r\n", Id, false},       {"sort=ping\r\nsortDescending=1\r\n", Ping, true},
        {"sort=2\r\nsortDescending=1\r\n", Id, true},
    };
    for (const Read& r : reads) {
        const ScoreboardSettings s = LoadFrom(r.body);
        EXPECT_EQ(s.sort, r.sort) << r.body;
        EXPECT_EQ(s.sortDescending, r.descending) << r.body;
    }
}

TEST(SortColumn, AClickOnAnotherColumnTakesItsOwnDirectionOnTheSameOneTurnsIt)
{
    struct Case {
        SortOrder clicked;
        SortOrder sort;
        bool descending;
    };
    const Case clicks[] = {{Score, Score, true}, {Score, Score, false}, {Name, Name, false}, {Name, Name, true},
                           {Ping, Ping, false},  {Ping, Ping, true},    {Id, Id, false},    {Id, Id, true},
                           {Score, Score, true}, {Id, Id, false}};
    ScoreboardSettings options;
    for (const Case& c : clicks) {
        ChooseSortColumn(options, c.clicked);
        EXPECT_EQ(options.sort, c.sort) << FormatSortOrder(c.clicked);
        EXPECT_EQ(options.sortDescending, c.descending) << FormatSortOrder(c.clicked);
    }
}

TEST_F(SettingsFile, SaveFormatsAndRoundTrips)
{
    settings.enabled = false;
    settings.sort = Score;
    settings.sortDescending = true;  // the score's own direction: no sortDescending key
    settings.playerColor = Dot;
    settings.maxRows = 22;
    settings.scale = 1.15f;
    settings.opacity = 0.9f;
    SaveSettings();
    EXPECT_EQ(ReadFile(),
              "[Settings]\r\nenabled=0\r\nshowFps=1\r\nsort=score\r\nplayerColor=dot\r\n"
              "maxRows=22\r\nscale=1.15\r\nopacity=0.90\r\nfriendsFirst=1\r\nreadableColors=1\r\n"
              "friendAlerts=1\r\nlanguage=auto\r\n");
    settings = ScoreboardSettings{};
    LoadSettings();
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.sort, Score);
    EXPECT_TRUE(settings.sortDescending);
    EXPECT_EQ(settings.playerColor, Dot);
    EXPECT_EQ(settings.maxRows, 22);
    EXPECT_FLOAT_EQ(settings.scale, 1.15f);

    settings.playerColor = None;
    SaveSettings();
    EXPECT_NE(ReadFile().find("playerColor=none"), std::string::npos);
}

TEST_F(SettingsFile, DecimalPointIgnoresTheProcessLocale)
{
    // A locale with a decimal comma must change neither what is read nor what is written.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "German_Germany.1252") == nullptr && std::setlocale(LC_NUMERIC, "de-DE") == nullptr)
        GTEST_SKIP() << "no decimal-comma locale in this runtime";
    ScoreboardSettings s = LoadFrom("scale=1.25\r\nopacity=0.55\r\n");
    settings.scale = 1.15f;
    SaveSettings();
    std::string text = ReadFile();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FLOAT_EQ(s.scale, 1.25f);
    EXPECT_FLOAT_EQ(s.opacity, 0.55f);
    EXPECT_NE(text.find("scale=1.15"), std::string::npos);
}

TEST_F(SettingsFile, EmptyPathTouchesNothing)
{
    SetSettingsPath("");
    settings.maxRows = 9;
    LoadSettings();
    SaveSettings();
    EXPECT_EQ(settings.maxRows, 9);
    EXPECT_EQ(GetFileAttributesA(path), INVALID_FILE_ATTRIBUTES);
}

TEST(SettingsValues, FormatTwoDecimals)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{1.15f, "1.15"},   {0.9f, "0.90"},      {1.0f, "1.00"},
                          {0.75f, "0.75"},   {1.4f, "1.40"},      {0.5f, "0.50"},
                          {1.005f, "1.00"},  {0.004f, "0.00"},    {0.625f, "0.63"},
                          {-0.125f, "-0.13"}, {2.675f, "2.67"},   {1e-30f, "0.00"},
                          {123456.78f, "123456.78"}};
    // Once at double precision, once at the single precision a game's device leaves behind.
    const unsigned int precisions[] = {_PC_53, _PC_24};
    const unsigned int saved = _controlfp(0, 0);
    for (unsigned int precision : precisions) {
        _controlfp(precision, _MCW_PC);
        for (const Case& c : cases) {
            char text[32];
            FormatTwoDecimals(c.value, text, sizeof text);
            EXPECT_STREQ(text, c.text) << c.value << " at precision " << precision;
        }
    }
    _controlfp(saved, _MCW_PC);
}

}  // namespace

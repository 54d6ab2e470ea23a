// The friend list: what a "names" value gives (trimmed, junk skipped, each name once, at most a
// hundred), how names compare (ignoring case as the system does), and how the list travels with
// the settings file: written only when it changed or the file lost it, honestly reported.
#include "core/friend_list.h"
#include "core/settings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Formatted(const FriendList& list)
{
    char text[maxFriends * friendNameSize];
    FormatFriendNames(list, text, sizeof text);
    return text;
}

TEST(FriendNames, ParsedTrimmedSkippedAndKeptOnce)
{
    struct Case {
        const char* text;
        bool cut;
        const char* names;  // as the list formats them: sorted ignoring case
    };
    const Case cases[] = {
        {"", false, ""},
        {"Ann", false, "Ann"},
        {" Ann , bob ,\tCid\t", false, "Ann,bob,Cid"},
        {"zed,Ann,bob", false, "Ann,bob,zed"},
        {",Ann,,bob,", false, "Ann,bob"},
        {"Ann,ANN,ann", false, "Ann"},  // the first spelling stays
        {"Ann,two words,tab\x01here,Ok", false, "Ann,Ok"},
        {"Exactly_24_Characters_Xy,Exactly_25_Characters_Xyz", false, "Exactly_24_Characters_Xy"},
        {"[Clan]Name,$dollar@.=_(1)", false, "$dollar@.=_(1),[Clan]Name"},
        {"Ann,B\"ob,'Cy'", false, "Ann"},  // quotes: the profile functions strip them off values
        {"Ann,Bob,Cy", true, "Ann,Bob"},   // the read cut the value: "Cy" may be a fragment
        {"Ann", true, ""},
    };
    FriendList list{};
    for (const Case& c : cases) {
        ParseFriendNames(list, c.text, c.cut);
        EXPECT_EQ(Formatted(list), c.names) << "\"" << c.text << "\"";
        EXPECT_FALSE(list.unsaved) << "as read from the file";
    }
}

TEST(FriendNames, AHundredAtMost)
{
    std::string text;
    for (int i = 0; i < 150; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "P%03d", i);
        text += (i ? "," : "") + std::string(name);
    }
    FriendList list{};
    ParseFriendNames(list, text.c_str(), false);
    ASSERT_EQ(list.count, maxFriends);
    EXPECT_TRUE(IsFriend(list, "P099"));
    EXPECT_FALSE(IsFriend(list, "P100")) << "the ones past the hundredth are dropped";
    EXPECT_FALSE(AddFriend(list, "Newcomer")) << "full";
    EXPECT_TRUE(AddFriend(list, "p000")) << "already there";
    EXPECT_FALSE(list.unsaved);
    char formatted[maxFriends * friendNameSize];
    FormatFriendNames(list, formatted, sizeof formatted);
    EXPECT_EQ(std::string(formatted).size(), 100u * 4 + 99);
}

TEST(FriendNames, AddRemoveAndAskIgnoringCase)
{
    FriendList list{};
    EXPECT_FALSE(IsFriend(list, "Ann"));
    EXPECT_TRUE(AddFriend(list, "Ann"));
    EXPECT_TRUE(list.unsaved);
    EXPECT_TRUE(IsFriend(list, "aNN"));
    EXPECT_FALSE(IsFriend(list, "Anna"));
    EXPECT_FALSE(IsFriend(list, "An"));
    list.unsaved = false;
    EXPECT_TRUE(AddFriend(list, "ANN")) << "on the list in another case";
    EXPECT_FALSE(list.unsaved) << "nothing changed";
    EXPECT_EQ(Formatted(list), "Ann");

    const char* const refused[] = {"", "two words", "Name_Of_Twenty_Five_Chars", "a,b", "tab\there", "\"q\""};
    for (const char* name : refused) {
        EXPECT_FALSE(AddFriend(list, name)) << "\"" << name << "\"";
        EXPECT_FALSE(IsFriend(list, name)) << "\"" << name << "\"";
    }
    EXPECT_FALSE(list.unsaved);

    EXPECT_TRUE(AddFriend(list, "bob"));
    EXPECT_TRUE(AddFriend(list, "Cid"));
    EXPECT_EQ(Formatted(list), "Ann,bob,Cid");
    list.unsaved = false;
    EXPECT_FALSE(RemoveFriend(list, "Dan"));
    EXPECT_FALSE(list.unsaved);
    EXPECT_TRUE(RemoveFriend(list, "BOB"));
    EXPECT_TRUE(list.unsaved);
    EXPECT_FALSE(IsFriend(list, "bob"));
    EXPECT_EQ(Formatted(list), "Ann,Cid");
}

// A capital of the ANSI code page finds its small letter as the system lowers it, whatever the
// code page of the machine running the test.
TEST(FriendNames, CapitalsOfTheAnsiCodePageFoldByTheSystemsMapping)
{
    FriendList list{};
    ASSERT_TRUE(AddFriend(list, "\xC5sa_\xD6l"));
    char lowered[] = "\xC5sa_\xD6l";
    CharLowerBuffA(lowered, 6);
    EXPECT_TRUE(IsFriend(list, lowered));
}

// The list in the settings file beside the plug-in, as LoadSettings and SaveSettings carry it.
class FriendsInTheFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        std::snprintf(path, sizeof path, "%sscoreboard_friends_test_%lu.ini", folder, GetCurrentProcessId());
        DeleteFileA(path);
        SetSettingsPath(path);
    }
    void TearDown() override
    {
        DeleteFileA(path);
        SetSettingsPath("");
        settings = ScoreboardSettings{};
        ParseFriendNames(friendList, "", false);
    }
    // Each body to a file of its own name (Wine keeps a profile file cached while its time
    // looks unchanged), then loaded as the plug-in loads at attach.
    void LoadBody(const std::string& body)
    {
        std::snprintf(path + std::strlen(path) - 4, 16, "_%d.ini", ++bodies);
        std::ofstream(path, std::ios::binary) << body;
        SetSettingsPath(path);
        LoadSettings();
    }
    std::string ReadFile()
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    char path[MAX_PATH + 32];
    int bodies = 0;
};

TEST_F(FriendsInTheFile, WrittenOnlyWhenChangedAndGoneWithTheLast)
{
    LoadBody("[Settings]\r\nmaxRows=9\r\n[Friends]\r\nnames=Bob, ann ,bad name\r\n");
    EXPECT_EQ(Formatted(friendList), "ann,Bob");
    settings.maxRows = 10;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=Bob, ann ,bad name"), std::string::npos) << "a settings change leaves it";

    ASSERT_TRUE(AddFriend(friendList, "Cid"));
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("[Friends]\r\nnames=ann,Bob,Cid\r\n"), std::string::npos) << ReadFile();
    EXPECT_FALSE(friendList.unsaved);

    for (const char* name : {"ann", "bob", "cid"})
        ASSERT_TRUE(RemoveFriend(friendList, name));
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile().find("Friends"), std::string::npos) << ReadFile();
    LoadSettings();
    EXPECT_EQ(friendList.count, 0);
}

// The file held open without sharing, as another program may hold it: the change is not saved,
// the save says so, and the next save after it is free writes it.
TEST_F(FriendsInTheFile, ARefusedWriteIsReportedAndTriedAgain)
{
    LoadBody("[Settings]\r\nmaxRows=9\r\n");
    ASSERT_TRUE(SaveSettings());
    HANDLE lock = CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(AddFriend(friendList, "Ann"));
    EXPECT_FALSE(SaveSettings());
    EXPECT_TRUE(friendList.unsaved);
    CloseHandle(lock);
    EXPECT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=Ann"), std::string::npos) << ReadFile();
}

// The file replaced after the load (another program writing its own): the next save of a
// setting puts the friends back too, so that the file holds what the plug-in holds.
TEST_F(FriendsInTheFile, AFileReplacedSinceTheLoadGetsTheListBack)
{
    LoadBody("[Settings]\r\nshowFps=0\r\n[Friends]\r\nnames=Ann\r\n");
    FILETIME loaded = {};
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    GetFileTime(file, nullptr, nullptr, &loaded);
    CloseHandle(file);
    std::ofstream(path, std::ios::binary) << "[Settings]\r\nshowFps=0\r\nmaxRows=9\r\n";
    // Two seconds on, as a later write would leave it on any file system.
    ULARGE_INTEGER time = {{loaded.dwLowDateTime, loaded.dwHighDateTime}};
    time.QuadPart += 20000000ull;
    const FILETIME later = {time.LowPart, time.HighPart};
    file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFileTime(file, nullptr, nullptr, &later);
    CloseHandle(file);

    settings.showFps = true;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=Ann"), std::string::npos) << ReadFile();
}

// A line longer than the read's buffer: the name the cut falls into is not taken as a friend.
TEST_F(FriendsInTheFile, ALineCutByTheReadLosesItsLastFragment)
{
    LoadBody("[Friends]\r\nnames=Ann," + std::string(8180, ' ') + "Bobby_Long\r\n");
    EXPECT_EQ(Formatted(friendList), "Ann");
}

}  // namespace

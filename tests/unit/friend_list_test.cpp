// The friend list: what a "names" value gives (trimmed, junk skipped, each name once, at most a
// hundred), how names compare (ignoring case as the system does), and how the list travels with
// the settings file: written only when it changed or the file lost it, honestly reported.
#include "core/friend_list.h"
#include "core/settings.h"
#include "support/friend_names.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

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
        EXPECT_EQ(JoinedFriendNames(list), c.names) << "\"" << c.text << "\"";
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
    EXPECT_EQ(JoinedFriendNames(list).size(), 100u * 4 + 99);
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
    EXPECT_EQ(JoinedFriendNames(list), "Ann");

    const char* const refused[] = {"", "two words", "Name_Of_Twenty_Five_Chars", "a,b", "tab\there", "\"q\""};
    for (const char* name : refused) {
        EXPECT_FALSE(AddFriend(list, name)) << "\"" << name << "\"";
        EXPECT_FALSE(IsFriend(list, name)) << "\"" << name << "\"";
    }
    EXPECT_FALSE(list.unsaved);

    EXPECT_TRUE(AddFriend(list, "bob"));
    EXPECT_TRUE(AddFriend(list, "Cid"));
    EXPECT_EQ(JoinedFriendNames(list), "Ann,bob,Cid");
    list.unsaved = false;
    EXPECT_FALSE(RemoveFriend(list, "Dan"));
    EXPECT_FALSE(list.unsaved);
    EXPECT_TRUE(RemoveFriend(list, "BOB"));
    EXPECT_TRUE(list.unsaved);
    EXPECT_FALSE(IsFriend(list, "bob"));
    EXPECT_EQ(JoinedFriendNames(list), "Ann,Cid");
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
    LoadBody("[Settings]\r\nmaxRows=9\r\n[Friends]\r\nnames=Bob,ann\r\n");
    EXPECT_EQ(JoinedFriendNames(friendList), "ann,Bob");
    settings.maxRows = 10;
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("names=Bob,ann\r\n"), std::string::npos) << "a settings change leaves it";

    ASSERT_TRUE(AddFriend(friendList, "Cid"));
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("[Friends]\r\nnames=Bob,ann,Cid\r\n"), std::string::npos) << ReadFile();
    EXPECT_FALSE(friendList.unsaved);

    for (const char* name : {"ann", "bob", "cid"})
        ASSERT_TRUE(RemoveFriend(friendList, name));
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadFile().find("Friends"), std::string::npos) << ReadFile();
    LoadSettings();
    EXPECT_EQ(friendList.count, 0);
}

// What we cannot use stays as the file has it: names too long or invalid, blanks around a name,
// the ones past the hundredth, and the section's other lines.
TEST_F(FriendsInTheFile, NamesWeCannotUseAndTheSectionsOtherLinesStay)
{
    std::string many;
    for (int i = 0; i < 105; ++i)
        many += ",P" + std::to_string(1000 + i);
    LoadBody("[Friends]\r\n; kept by hand\r\nnames=Bob, ann ,bad name,Exactly_25_Characters_Xyz" + many +
             "\r\nnote=mine\r\n");
    ASSERT_EQ(friendList.count, maxFriends);
    EXPECT_TRUE(IsFriend(friendList, "P1097"));
    EXPECT_FALSE(IsFriend(friendList, "P1098")) << "past the hundredth usable name";
    ASSERT_TRUE(RemoveFriend(friendList, "ANN"));
    ASSERT_TRUE(RemoveFriend(friendList, "P1000"));
    ASSERT_TRUE(SaveSettings());
    std::string rest;
    for (int i = 1; i < 105; ++i)
        rest += ",P" + std::to_string(1000 + i);
    EXPECT_NE(ReadFile().find("[Friends]\r\n; kept by hand\r\nnames=Bob,bad name,Exactly_25_Characters_Xyz" + rest +
                              "\r\nnote=mine\r\n"),
              std::string::npos)
        << ReadFile();
    EXPECT_TRUE(IsFriend(friendList, "P1098")) << "one more usable name in the hundred now";

    // Without a name left, the section keeps its other lines.
    LoadBody("[Friends]\r\n; kept by hand\r\nnames=Ann\r\n[Other]\r\nx=1\r\n");
    ASSERT_TRUE(RemoveFriend(friendList, "Ann"));
    ASSERT_TRUE(SaveSettings());
    EXPECT_NE(ReadFile().find("[Friends]\r\n; kept by hand\r\n[Other]\r\nx=1\r\n"), std::string::npos) << ReadFile();
}

// The list edited while the game runs, by the player, a mod manager or a second game: our next
// save keeps their change and applies ours to it, and the list we hold becomes the merged one.
TEST_F(FriendsInTheFile, AListEditedBehindUsIsMergedWithOurChanges)
{
    struct Case {
        const char* edited;     // the file's names after the load of "Ann,Bob,Cid"
        const char* ours;       // what we did meanwhile: +name or -name, or "" for a settings change
        const char* written;    // the names the save leaves
        const char* held;       // our list afterwards
    };
    const Case cases[] = {
        {"Ann,Bob,Cid,Dan", "", "Ann,Bob,Cid,Dan", "Ann,Bob,Cid,Dan"},  // added by hand
        {"Ann,Cid", "", "Ann,Cid", "Ann,Cid"},                          // removed by hand
        {"Ann,Bob,Cid,Dan", "+Eve", "Ann,Bob,Cid,Dan,Eve", "Ann,Bob,Cid,Dan,Eve"},
        {"Ann,Bob,Cid,Dan", "-BOB", "Ann,Cid,Dan", "Ann,Cid,Dan"},
        {"ANN,Bob,Cid", "-ann", "Bob,Cid", "Bob,Cid"},                  // in another case there
        {"Ann,Cid,dan", "+Dan", "Ann,Cid,dan", "Ann,Cid,dan"},          // added there too
        {"Ann,Bob,Cid,Bob", "-Bob", "Ann,Cid", "Ann,Cid"},              // every time it stands
        {"", "+Dan", "Dan", "Dan"},                                     // emptied by hand
    };
    for (const Case& c : cases) {
        LoadBody("[Settings]\r\nmaxRows=9\r\n[Friends]\r\nnames=Ann,Bob,Cid\r\n");
        // Another program writes the file: later than our load, whatever the file system's clock.
        std::ofstream(path, std::ios::binary) << "[Settings]\r\nmaxRows=9\r\n[Friends]\r\nnames=" << c.edited
                                              << "\r\n; edited\r\n";
        const std::string ours = c.ours;
        if (ours.empty())
            settings.maxRows = 11;
        else if (ours[0] == '+')
            ASSERT_TRUE(AddFriend(friendList, ours.c_str() + 1));
        else
            ASSERT_TRUE(RemoveFriend(friendList, ours.c_str() + 1));
        ASSERT_TRUE(SaveSettings()) << c.edited;
        EXPECT_NE(ReadFile().find(std::string("names=") + c.written + "\r\n; edited\r\n"), std::string::npos)
            << c.edited << " " << c.ours << ": " << ReadFile();
        FriendList expected{};
        ParseFriendNames(expected, c.held, false);
        EXPECT_EQ(JoinedFriendNames(friendList), JoinedFriendNames(expected)) << c.edited << " " << c.ours;
    }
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

// A long line is read whole; a file larger than the plug-in reads (4 MiB) is read as far as that,
// its last entry there taken for a fragment, and never written over.
TEST_F(FriendsInTheFile, ALongLineIsReadWholeAFileTooLargeIsNeverWrittenOver)
{
    LoadBody("[Friends]\r\nnames=Ann," + std::string(8180, ' ') + "Bobby_Long\r\n");
    EXPECT_EQ(JoinedFriendNames(friendList), "Ann,Bobby_Long");

    const std::string head = "[Friends]\r\nnames=Ann,";
    const size_t limit = 4u << 20;
    // Padding entries up to five bytes before the limit, then a name the limit falls into.
    std::string body = head;
    while (body.size() + 6 < limit - 5)
        body += "x x x,";
    body += std::string(limit - 5 - body.size(), ' ') + "Bobby_Long\r\n";
    LoadBody(body);
    EXPECT_EQ(JoinedFriendNames(friendList), "Ann") << "\"Bobby\" is only the start of a name";
    ASSERT_TRUE(AddFriend(friendList, "Cid"));
    EXPECT_FALSE(SaveSettings()) << "the file would lose what was not read";
    EXPECT_EQ(ReadFile(), body);
}

}  // namespace

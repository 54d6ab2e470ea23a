// The player watch over a client's pool in memory (build 1's layout): a timeline of changes to
// the pool, each followed by one frame at a tick of the game's clock, and what that frame found:
// the joins and leaves of its look, the "Left" list after it and the toast it raised. Then the
// pool's faults, another pool, a full server leaving at once, and the toasts' texts.
#include "core/ansi_chars.h"
#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_player_pool.h"
#include "scoreboard/friend_alerts.h"
#include "scoreboard/left_players.h"
#include "scoreboard/player_marks.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/player_watch.h"
#include "support/wide_text.h"
#include "ui/toast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// "3:Ann 5:Bob": the joins or the leaves of the latest look.
std::string ChangesOf(bool joins)
{
    std::string text;
    for (int32_t i = 0; i < watchChanges.count; ++i) {
        const SlotChange& change = watchChanges.changes[i];
        const char* name = joins ? change.joined : change.left;
        if (name[0] != '\0')
            text += (text.empty() ? "" : " ") + std::to_string(change.slot) + ":" + name;
    }
    return text;
}

// "Bravo Alpha": the "Left" list, newest first.
std::string LeftNames()
{
    std::string text;
    for (int32_t k = 0; k < leftPlayers.count; ++k)
        text += (k > 0 ? " " : "") + std::string(leftPlayers.rows[k].name);
    return text;
}

class PlayerWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = ScoreboardSettings{};
        settings.language = English;
        ParseFriendNames(friendList, "Dmitri_Volkov,Ann_Lee,Fox,Gus", false);
        ForgetPlayerWatch();
        playerSnapshot.rowCount = 0;
        ShowToast(L"", 0);
    }
    void TearDown() override
    {
        ForgetPlayerWatch();
        ParseFriendNames(friendList, "", false);
        playerSnapshot.rowCount = 0;
        settings = ScoreboardSettings{};
    }
    // One frame at tick `now`; the toast it raised, "" for none.
    std::string Frame(uint32_t now)
    {
        ShowToast(L"", 0);
        WatchPlayers(now);
        return Utf8(LastToastText());
    }
    FakePlayerPool fake{1};
};

// Changes to the pool, separated by blanks: "+3:Ann" Ann takes slot 3 (the one there before
// leaves), "-3" slot 3 freed, "?3" slot 3's name made unreadable (length 0), "!3" slot 3's record
// made to fault.
void ChangePool(FakePlayerPool& fake, const std::string& changes)
{
    size_t at = 0;
    while (at < changes.size()) {
        size_t end = changes.find(' ', at);
        end = end == std::string::npos ? changes.size() : end;
        const std::string change = changes.substr(at, end - at);
        const size_t colon = change.find(':');
        const uint16_t slot = static_cast<uint16_t>(std::stoi(change.substr(1, colon - 1)));
        switch (change[0]) {
        case '+': fake.AddRemotePlayer(slot, change.substr(colon + 1).c_str()); break;
        case '-': fake.SetSlotWord(slot, 0); break;
        case '?': FillStringObject(fake.RemoteNameObject(slot), "", 0, 15); break;
        default: fake.SetEntryPointer(slot, fake.NoAccessAddress()); break;
        }
        at = end + 1;
    }
}

struct WatchStep {
    const char* why;
    const char* changes;  // to the pool before the frame (ChangePool)
    uint32_t now;
    const char* joins;
    const char* leaves;
    const char* left;   // the "Left" list after the frame, newest first
    const char* toast;  // raised in the frame
};

TEST_F(PlayerWatch, ATimelineOfJoinsAndLeaves)
{
    const WatchStep steps[] = {
        {"the first look: where the watch starts, nobody told of", "+1:Alpha +2:Bravo +3:Dmitri_Volkov", 1000, "",
         "", "", ""},
        {"half a second later: no look", "-1", 1500, "", "", "", ""},
        {"a second after the first: Alpha's slot is free", "", 2000, "", "1:Alpha", "Alpha", ""},
        {"a friend joins: told at once", "+4:Ann_Lee", 3000, "4:Ann_Lee", "", "Alpha", "Ann_Lee joined"},
        {"a friend leaves a second later: the toast waits", "-3", 4000, "", "3:Dmitri_Volkov", "Dmitri_Volkov Alpha",
         ""},
        {"two seconds after the last toast", "", 5000, "", "", "Dmitri_Volkov Alpha", "Dmitri_Volkov left"},
        {"a new name in a slot: a leave and a join", "+2:Charlie", 6000, "2:Charlie", "2:Bravo",
         "Bravo Dmitri_Volkov Alpha", ""},
        {"Alpha back in another slot: off the list", "+9:Alpha", 7000, "9:Alpha", "", "Bravo Dmitri_Volkov", ""},
        {"three friends at once: one toast", "+3:Dmitri_Volkov +5:Fox +6:Gus", 8000, "3:Dmitri_Volkov 5:Fox 6:Gus",
         "", "Bravo", "3 friends joined"},
        {"two friends leave, one moves to another slot, within the gap", "-4 -5 -6 +7:Ann_Lee", 9000, "7:Ann_Lee",
         "4:Ann_Lee 5:Fox 6:Gus", "Gus Fox Bravo", ""},
        {"the next toast tells of the two who are gone", "", 10000, "", "", "Gus Fox Bravo", "2 friends left"},
        {"a friend comes and goes before the toast: nothing to tell", "+5:Fox", 11000, "5:Fox", "", "Gus Bravo", ""},
        {"", "-5", 12000, "", "5:Fox", "Fox Gus Bravo", ""},
        {"a name that cannot be read: nobody in the slot", "?2", 13000, "", "2:Charlie", "Charlie Fox Gus Bravo", ""},
        {"a player whose record faults: the others are read", "!9 +10:Hotel", 14000, "10:Hotel", "9:Alpha",
         "Alpha Charlie Fox Gus Bravo", ""},
    };
    for (const WatchStep& step : steps) {
        SCOPED_TRACE(step.why);
        ChangePool(fake, step.changes);
        EXPECT_EQ(Frame(step.now), step.toast);
        if (step.now % 1000 == 0) {
            EXPECT_EQ(ChangesOf(true), step.joins);
            EXPECT_EQ(ChangesOf(false), step.leaves);
        }
        EXPECT_EQ(LeftNames(), step.left);
    }
}

// A player who leaves keeps the score, ping and colour the list last showed for them, also when
// the list, shown, dropped their row before the watch's next look; one the list never showed has
// none ("-" in the list).
TEST_F(PlayerWatch, APlayerWhoLeftKeepsTheScoreAndPingLastShown)
{
    const auto refresh = [] {
        BuildPlayerSnapshot();
        MarkPlayerRows();
    };
    fake.AddRemotePlayer(3, "Shown", 250, 45, 0xFF0000FF);
    Frame(1000);
    refresh();  // the list shown
    fake.AddRemotePlayer(4, "Never_Shown", 7, 70);
    Frame(2000);
    fake.SetSlotWord(3, 0);
    fake.SetSlotWord(4, 0);
    refresh();  // the list rebuilt without them: 100 ms later, the watch looks a second later
    Frame(3000);
    ASSERT_EQ(LeftNames(), "Never_Shown Shown");
    EXPECT_FALSE(leftPlayers.lastSeen[0]);
    EXPECT_EQ(leftPlayers.rows[0].id, 4);
    EXPECT_TRUE(leftPlayers.lastSeen[1]);
    EXPECT_EQ(leftPlayers.rows[1].id, 3);
    EXPECT_EQ(leftPlayers.rows[1].score, 250);
    EXPECT_EQ(leftPlayers.rows[1].ping, 45);
    EXPECT_EQ(leftPlayers.rows[1].color, 0xFFFF0000u);
    EXPECT_EQ(leftPlayers.leftTick[0], 3000u);
}

// A pool that cannot be read, or whose slots fault, skips its second: nothing is taken for gone.
TEST_F(PlayerWatch, AnUnreadableOrFaultingPoolSkipsTheSecond)
{
    fake.AddRemotePlayer(1, "Alpha");
    fake.AddRemotePlayer(2, "Bravo");
    Frame(1000);
    fake.SetPoolPointer(0);
    fake.SetSlotWord(1, 0);
    Frame(2000);
    EXPECT_EQ(watchChanges.count, 0);
    EXPECT_EQ(LeftNames(), "");
    fake.SetPoolPointer(fake.pool);
    Frame(3000);
    EXPECT_EQ(ChangesOf(false), "1:Alpha") << "the same pool again: the watch goes on from where it was";

    fake.MakePoolPageNoAccess(GetPoolLayoutOf(1)->slotInUseOffset);
    Frame(4000);
    EXPECT_EQ(watchChanges.count, 0);
    EXPECT_EQ(LeftNames(), "Alpha") << "Bravo is not taken for gone";
}

// Another pool (the client connected again, or to another server): the "Left" list empties and
// the players the new pool holds are where the watch starts from; nothing waits to be told.
TEST_F(PlayerWatch, AnotherPoolStartsAfresh)
{
    fake.AddRemotePlayer(1, "Alpha");
    fake.AddRemotePlayer(2, "Dmitri_Volkov");
    Frame(1000);
    fake.SetSlotWord(1, 0);
    fake.SetSlotWord(2, 0);
    EXPECT_EQ(Frame(2000), "Dmitri_Volkov left");
    fake.AddRemotePlayer(5, "Fox");  // a friend's toast waiting for its two seconds
    Frame(3000);
    ASSERT_EQ(LeftNames(), "Dmitri_Volkov Alpha");

    // The pools object made anew, pointing at the pool.
    const uintptr_t otherPools = fake.netGame + 0xC00;
    std::memcpy(reinterpret_cast<void*>(otherPools + GetPoolLayoutOf(1)->playerPoolOffset), &fake.pool, 4);
    fake.SetPoolsPointer(otherPools);
    fake.AddRemotePlayer(1, "Gus");
    EXPECT_EQ(Frame(4000), "") << "Fox's toast forgotten, Gus not told of";
    EXPECT_EQ(watchChanges.count, 0);
    EXPECT_EQ(LeftNames(), "");
    fake.SetSlotWord(1, 0);
    EXPECT_EQ(Frame(5000), "Gus left");
    EXPECT_EQ(LeftNames(), "Gus");
}

// A full server leaving within one second: the list keeps the newest hundred (the highest slots,
// noted last) and one toast tells of the friends.
TEST_F(PlayerWatch, AThousandLeavesInOneSecondKeepTheNewestHundred)
{
    for (uint16_t id = 0; id < MaxPlayerSlots; ++id)
        fake.AddRemotePlayer(id, ("Player_" + std::to_string(id)).c_str());
    fake.AddRemotePlayer(500, "Fox");
    fake.AddRemotePlayer(501, "Gus");
    Frame(1000);
    for (uint16_t id = 0; id < 1000; ++id)
        fake.SetSlotWord(id, 0);
    EXPECT_EQ(Frame(2000), "2 friends left");
    EXPECT_EQ(watchChanges.count, 1000);
    ASSERT_EQ(leftPlayers.count, maxLeftPlayers);
    EXPECT_STREQ(leftPlayers.rows[0].name, "Player_999");
    EXPECT_STREQ(leftPlayers.rows[99].name, "Player_900");
}

// Half an hour after leaving a player is off the list; the list says how long ago they left.
TEST_F(PlayerWatch, APlayerGoesFromTheListHalfAnHourAfterLeaving)
{
    fake.AddRemotePlayer(1, "Alpha");
    fake.AddRemotePlayer(2, "Bravo");
    Frame(1000);
    fake.SetSlotWord(1, 0);
    Frame(2000);
    fake.SetSlotWord(2, 0);
    Frame(62000);
    ASSERT_EQ(LeftNames(), "Bravo Alpha");
    Frame(2000 + leftPlayerKeepMs - 1000);
    EXPECT_EQ(LeftNames(), "Bravo Alpha");
    Frame(2000 + leftPlayerKeepMs);
    EXPECT_EQ(LeftNames(), "Bravo");

    const struct {
        Language language;
        uint32_t agoMs;
        const char* text;
    } cases[] = {{English, 0, "just now"},           {English, 59999, "just now"},
                 {English, 60000, "1 min ago"},      {English, 125000, "2 min ago"},
                 {English, leftPlayerKeepMs - 1, "29 min ago"}, {Russian, 0, "только что"},
                 {Russian, 125000, "2 мин назад"},   {Spanish, 60000, "hace 1 min"},
                 {Turkish, leftPlayerKeepMs - 1, "29 dk önce"}};
    for (const auto& c : cases) {
        settings.language = c.language;
        wchar_t text[24];
        FormatLeftAgo(0xFFFFF000u, 0xFFFFF000u + c.agoMs, text, 24);  // across the tick's turn
        EXPECT_EQ(Utf8(text), c.text) << c.agoMs;
    }
}

TEST_F(PlayerWatch, FriendAlertsOffTellNothing)
{
    settings.friendAlerts = false;
    fake.AddRemotePlayer(1, "Fox");
    Frame(1000);
    fake.SetSlotWord(1, 0);
    EXPECT_EQ(Frame(2000), "");
    EXPECT_EQ(LeftNames(), "Fox") << "the list keeps them all the same";
    settings.friendAlerts = true;
    EXPECT_EQ(Frame(4000), "") << "nothing waited meanwhile";
}

// The toast in the interface's language: a name when one of a kind waits, else the count, by the
// language's plural rules.
TEST(FriendAlertText, OneNameOrACountOfEachKind)
{
    const struct {
        Language language;
        int32_t joined;
        const char* lastJoined;
        int32_t left;
        const char* lastLeft;
        const char* text;
    } cases[] = {
        {English, 1, "Dmitri_Volkov", 0, "", "Dmitri_Volkov joined"},
        {English, 0, "", 1, "Ann_Lee", "Ann_Lee left"},
        {English, 3, "Fox", 0, "", "3 friends joined"},
        {English, 0, "", 2, "Fox", "2 friends left"},
        {English, 1, "Dmitri_Volkov", 1, "Ann_Lee", "Dmitri_Volkov joined, Ann_Lee left"},
        {English, 2, "Fox", 1, "Gus", "2 friends joined, Gus left"},
        {English, 1, "Fox", 4, "Gus", "Fox joined, 4 friends left"},
        {English, 0, "", 0, "", ""},
        {English, 1, "Abcdefghijklmnopqrstuvwx", 1, "Zyxwvutsrqponmlkjihgfedc",
         "Abcdefghijklmnopqrstuvwx joined, Zyxwvutsrqponmlkjihgfedc left"},
        {Russian, 1, "Dmitri_Volkov", 2, "Fox", "Dmitri_Volkov зашёл, 2 друга вышли"},
        {Russian, 5, "Fox", 0, "", "5 друзей зашли"},
        {Russian, 21, "Fox", 0, "", "21 друг зашёл"},
        {Polish, 0, "", 3, "Fox", "3 znajomi wyszli"},
        {Polish, 0, "", 12, "Fox", "12 znajomych wyszło"},
        {Turkish, 1, "Fox", 1, "Gus", "Fox katıldı, Gus ayrıldı"},
    };
    for (const auto& c : cases) {
        settings.language = c.language;
        wchar_t text[toastTextSize];
        FormatFriendAlert(c.joined, c.lastJoined, c.left, c.lastLeft, text, toastTextSize);
        EXPECT_EQ(Utf8(text), c.text);
    }
    settings.language = AutoLanguage;
}

// The names are widened from their code page (here 932: "\x82\xA0" is one character, あ); two
// names of 31 characters make more than a toast holds, and the text is cut after its 63rd unit.
TEST(FriendAlertText, NamesWidenedFromTheirCodePageAndALongTextCut)
{
    settings.language = English;
    FillAnsiLeadBytes(932);
    std::string wide;
    for (int i = 0; i < 15; ++i)
        wide += "\x82\xA0";
    const std::string first = "a" + wide;  // 31 bytes, 16 characters
    wchar_t text[toastTextSize];
    FormatFriendAlert(1, first.c_str(), 1, wide.c_str(), text, toastTextSize);
    FillAnsiLeadBytes(0);
    std::string hiragana;
    for (int i = 0; i < 15; ++i)
        hiragana += "あ";
    EXPECT_EQ(Utf8(text), "a" + hiragana + " joined, " + hiragana + " left");

    const std::string a(31, 'a'), b(31, 'b');
    FormatFriendAlert(1, a.c_str(), 1, b.c_str(), text, toastTextSize);
    EXPECT_EQ(Utf8(text), a + " joined, " + std::string(23, 'b')) << "63 units and the terminator";
    settings.language = AutoLanguage;
}

}  // namespace

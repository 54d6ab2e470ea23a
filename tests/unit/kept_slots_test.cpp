// What is kept per player slot: names compared a word at a time whatever bytes a rebuild left
// after their terminators, and the ranks of the order by name, given again when names change.
#include "scoreboard/kept_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A 32-byte name field holding `name`, its terminator, then `junk` repeated to the end: what a
// rebuild leaves after a shorter name written over a longer one.
void FillField(char (&field)[32], const char* name, char junk)
{
    std::memset(field, junk, sizeof field);
    std::memcpy(field, name, std::strlen(name) + 1);
}

TEST(KeptSlots, NamesAreTheSameUpToTheirTerminatorWhateverFollows)
{
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"", "", true},
        {"", "a", false},
        {"Ann", "Ann", true},
        {"Ann", "Anne", false},
        {"Anne", "Ann", false},
        {"abc", "abd", false},
        {"abcd", "abcd", true},        // the terminator opens the next word
        {"abcdefg", "abcdefg", true},  // ... or ends this one
        {"abcdefg", "abcdefh", false},
        {"Player_1000", "Player_1001", false},
        {"Bartholomew_Longname_31_chars!", "Bartholomew_Longname_31_chars!", true},
        {"Bartholomew_Longname_31_chars!", "Bartholomew_Longname_31_chars?", false},
        {"\x01\x01", "\x01\x01", true},  // bytes that fool a simpler zero test
        {"a\x01", "a\x02", false},
    };
    for (const auto& c : cases) {
        for (char junkA : {'\0', 'x', '\x01'}) {
            char a[32], b[32];
            FillField(a, c.a, junkA);
            FillField(b, c.b, junkA == 'x' ? 'y' : '\xFF');
            EXPECT_EQ(IsSameName(a, b), c.same) << '"' << c.a << "\" and \"" << c.b << "\", junk " << int(junkA);
            EXPECT_EQ(IsSameName(b, a), c.same) << '"' << c.b << "\" and \"" << c.a << '"';
        }
    }
}

// The ranks follow the folded names; names equal but for their case share one; a name that
// changes takes its new place at the next ranking, and one taken back leaves its slot empty.
TEST(KeptSlots, RanksOrderTheFoldedNamesAndFollowTheirChanges)
{
    ForgetKeptSlots();
    const struct {
        int32_t slot;
        const char* name;
    } names[] = {{4, "zoe"}, {1, "Bob"}, {9, "ann"}, {2, "ANN"}, {7, "carl"}};
    for (const auto& n : names) {
        char field[32] = {};
        std::snprintf(field, sizeof field, "%s", n.name);
        EXPECT_TRUE(KeepSlotName(n.slot, field));
        EXPECT_FALSE(KeepSlotName(n.slot, field)) << "the same name again changes nothing";
    }
    RankKeptNames();
    const auto ranks = [] {
        std::string text;
        for (int32_t slot : {9, 2, 1, 7, 4})
            text += std::to_string(KeptSlotOf(slot).nameRank) + " ";
        return text;
    };
    EXPECT_EQ(ranks(), "0 0 1 2 3 ");
    char field[32] = "Aaron";
    EXPECT_TRUE(KeepSlotName(4, field));  // zoe is Aaron now
    RankKeptNames();
    EXPECT_EQ(ranks(), "1 1 2 3 0 ");
    char empty[32] = {};
    EXPECT_TRUE(KeepSlotName(2, empty));  // ANN's slot freed
    RankKeptNames();
    EXPECT_EQ(KeptSlotOf(9).nameRank, 1);
    EXPECT_STREQ(KeptSlotOf(2).name, "");
    ForgetKeptSlots();
}

}  // namespace

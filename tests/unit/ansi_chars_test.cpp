// Text by characters, not bytes, in the four code pages the game's players write in most: the
// single-byte 1251 (Cyrillic) and 1252 (Western), and the double-byte 932 (Japanese) and 936
// (Chinese), whose trail bytes may look like an ASCII letter, a backslash or another lead byte.
// The lead-byte table is filled for each code page as the system describes it; the expected
// bytes are written out.
#include "core/ansi_chars.h"

#include "fakes/recording_font.h"
#include "support/wide_text.h"
#include "ui/text_fit.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class TextByCharacter : public ::testing::Test {
protected:
    void TearDown() override { FillAnsiLeadBytes(CP_ACP); }
};

std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

std::string Hex(const std::string& bytes)
{
    std::string text;
    for (unsigned char c : bytes) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02X ", c);
        text += byte;
    }
    return text;
}

// Per code page: a text, where its characters start, what Backspace leaves, its first two
// characters, what fits 3 bytes; then the text as the panel draws it, widened from the code page
// (in UTF-8 here), and its cut at 55 pixels (10 a character, "..." 30 of them).
struct Case {
    uint32_t codePage;
    std::string text;
    std::vector<int32_t> starts;
    std::string afterBackspace, firstTwo, inThreeBytes, widened, cut;
};

const Case cases[] = {
    // Cyrillic "Ярослав": one byte a letter.
    {1251, "\xDF\xF0\xEE\xF1\xEB\xE0\xE2", {0, 1, 2, 3, 4, 5, 6}, "\xDF\xF0\xEE\xF1\xEB\xE0", "\xDF\xF0",
     "\xDF\xF0\xEE", "Ярослав", "Яр..."},
    // "José_Luis": é is one byte; 0x81..0x9F are letters and signs too, not lead bytes.
    {1252, "Jos\xE9_\x8Auis", {0, 1, 2, 3, 4, 5, 6, 7, 8}, "Jos\xE9_\x8Aui", "Jo", "Jos", "José_Šuis", "Jo..."},
    // "Aあ表ｱ": あ 82 A0, 表 95 5C (the trail a backslash), the half-width ｱ B1 a single byte.
    {932, "A\x82\xA0\x95\x5C\xB1", {0, 1, 3, 5}, "A\x82\xA0\x95\x5C", "A\x82\xA0", "A\x82\xA0", "Aあ表ｱ",
     "Aあ表ｱ"},
    // "亜亜亜": 88 9F, whose trail is a lead byte itself.
    {932, "\x88\x9F\x88\x9F\x88\x9F", {0, 2, 4}, "\x88\x9F\x88\x9F", "\x88\x9F\x88\x9F", "\x88\x9F", "亜亜亜",
     "亜亜亜"},
    // "A你好丂": C4 E3, BA C3, and 81 40 whose trail is '@'.
    {936, "A\xC4\xE3\xBA\xC3\x81\x40", {0, 1, 3, 5}, "A\xC4\xE3\xBA\xC3", "A\xC4\xE3", "A\xC4\xE3", "A你好丂",
     "A你好丂"},
    // A lead byte at the very end, its trail cut off: one character of its own.
    {936, "\xC4\xE3\xBA", {0, 2}, "\xC4\xE3", "\xC4\xE3\xBA", "\xC4\xE3\xBA", "你?", "你?"},
};

TEST_F(TextByCharacter, StepsBackspaceLimitsAndCutsKeepEveryCharacterWhole)
{
    for (const Case& c : cases) {
        FillAnsiLeadBytes(c.codePage);
        const char* text = c.text.c_str();
        const std::string where = std::to_string(c.codePage) + ": " + Hex(c.text);
        std::vector<int32_t> starts;
        for (int32_t i = 0, step; (step = AnsiCharLength(text + i)) > 0; i += step)
            starts.push_back(i);
        EXPECT_EQ(starts, c.starts) << where;
        EXPECT_EQ(CountAnsiChars(text), static_cast<int32_t>(c.starts.size())) << where;
        const int32_t length = static_cast<int32_t>(c.text.size());
        EXPECT_EQ(Hex(c.text.substr(0, PreviousAnsiChar(text, length))), Hex(c.afterBackspace)) << where;
        EXPECT_EQ(Hex(c.text.substr(0, FitAnsiChars(text, 2, 48))), Hex(c.firstTwo)) << where;
        EXPECT_EQ(Hex(c.text.substr(0, FitAnsiChars(text, 24, 3))), Hex(c.inThreeBytes)) << where;

        wchar_t wide[32];
        EXPECT_EQ(WidenAnsiText(text, wide, 32), CountAnsiChars(text)) << where << ": one unit a character";
        EXPECT_EQ(Utf8(wide), c.widened) << where;
        RecordingFont font;  // a new font: nothing fitted for another code page is remembered
        wchar_t out[64];
        FitText(&font, wide, 55, FitRule::ellipsis, out, 64);
        EXPECT_EQ(Utf8(out), c.cut) << where;
    }
}

// The find field's limit: 24 characters, and no more than 48 bytes for them.
TEST_F(TextByCharacter, TheQueryLimitCountsCharactersWithinFortyEightBytes)
{
    struct Limit {
        uint32_t codePage;
        std::string text;
        int32_t kept;
    };
    const Limit limits[] = {
        {1251, Repeat("\xDF", 30), 24},
        {1252, Repeat("\xE9", 30), 24},
        {932, Repeat("\x88\x9F", 30), 48},
        {932, "A" + Repeat("\x82\xA0", 30), 47},          // one byte, then 23 double-byte characters
        {932, Repeat("\xB1", 20) + Repeat("\x95\x5C", 10), 28},  // 20 single, then 4 double
        {936, Repeat("\x81\x40", 25), 48},
        {936, Repeat("ab", 5) + Repeat("\xC4\xE3", 20), 38},     // 10 single, then 14 double
    };
    for (const Limit& l : limits) {
        FillAnsiLeadBytes(l.codePage);
        EXPECT_EQ(FitAnsiChars(l.text.c_str(), 24, 48), l.kept) << l.codePage << ": " << Hex(l.text);
    }
}

TEST_F(TextByCharacter, ACopyIntoASmallBufferEndsAfterAWholeCharacter)
{
    FillAnsiLeadBytes(932);
    char out[4];
    CopyAnsiText(out, sizeof out, "A\x82\xA0\x95\x5C");
    EXPECT_EQ(Hex(out), Hex("A\x82\xA0"));
    CopyAnsiText(out, sizeof out, "AB\x82\xA0");
    EXPECT_EQ(Hex(out), Hex("AB")) << "not the lead byte alone";
    FillAnsiLeadBytes(1252);
    CopyAnsiText(out, sizeof out, "AB\x82\xA0");
    EXPECT_EQ(Hex(out), Hex("AB\x82"));
}

}  // namespace

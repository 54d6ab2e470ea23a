// UTF-16 text as the interface draws it: stepping and cutting by characters (a surrogate pair and
// a letter with its combining marks are one), numbers, player names widened from the ANSI code
// page by both fast paths and by the system, and case folding.
#include "core/ansi_chars.h"
#include "core/ascii_widening.h"
#include "core/wide_case.h"
#include "core/wide_chars.h"

#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(WideChars, APairAndALetterWithItsMarksAreOneCharacter)
{
    struct Case {
        std::wstring text;
        std::vector<int32_t> starts;
        std::wstring afterBackspace, inFourUnits;  // the last character taken, a copy into 4 units
    } cases[] = {
        {L"Abc", {0, 1, 2}, L"Ab", L"Abc"},
        {L"e\x0301t\x0301\x0323", {0, 2}, L"e\x0301", L"e\x0301"},     // é and ṭ́ written with marks
        {L"A\xD83D\xDE00" L"B", {0, 1, 3}, L"A\xD83D\xDE00", L"A\xD83D\xDE00"},  // A, an emoji, B
        {L"AB\xD83D\xDE00", {0, 1, 2}, L"AB", L"AB"},                   // the pair does not fit 3
        {L"\xDE00X", {0, 1}, L"\xDE00", L"\xDE00X"},                    // a lone half is a character
        {L"\x0415\x0308\x0436", {0, 2}, L"\x0415\x0308", L"\x0415\x0308\x0436"},  // Ё as Е and ¨
        {L"", {}, L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text.c_str()));
        std::vector<int32_t> starts;
        for (int32_t i = 0, step; (step = WideCharLength(c.text.c_str() + i)) > 0; i += step)
            starts.push_back(i);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(CountWideChars(c.text.c_str()), static_cast<int32_t>(c.starts.size()));
        const int32_t length = static_cast<int32_t>(c.text.size());
        EXPECT_EQ(c.text.substr(0, PreviousWideChar(c.text.c_str(), length)), c.afterBackspace);
        wchar_t out[4];
        CopyWideText(out, 4, c.text.c_str());
        EXPECT_EQ(std::wstring(out), c.inFourUnits);
    }
}

TEST(WideChars, NumbersInDecimalDigits)
{
    const struct Case {
        int32_t n;
        int32_t size;
        const wchar_t* expected;
    } cases[] = {{0, 12, L"0"}, {1003, 12, L"1003"}, {-1, 12, L"-1"}, {INT_MIN, 12, L"-2147483648"},
                 {INT_MAX, 12, L"2147483647"}, {1000, 5, L"1000"}, {10000, 5, L""}, {7, 1, L""}};
    for (const Case& c : cases) {
        wchar_t out[12] = L"stale";
        const int32_t written = FormatWideNumber(c.n, out, c.size);
        EXPECT_EQ(std::wstring(out), c.expected) << c.n << " in " << c.size;
        EXPECT_EQ(written, static_cast<int32_t>(std::wcslen(c.expected)));
    }
}

struct Name {
    const char* what;
    std::string bytes;  // the field's first bytes; the rest as `rest`
    char rest;
    const char* widened;  // UTF-8
};

// Names of a 1252 system in their 32-byte field, whatever follows their terminator there (a
// longer name read into the row before): plain ASCII by the fast path, the rest by the system.
const Name names[] = {
    {"short", "Ann", '\0', "Ann"},
    {"a word long", "Anna", '\0', "Anna"},
    {"28 characters", "Twenty_Eight_Characters_Long", '\0', "Twenty_Eight_Characters_Long"},
    {"empty", "", '\0', ""},
    {"stale bytes above ASCII after the end", "Bob", '\xC9', "Bob"},
    {"an e acute", "Jos\xE9_Luis", '\0', "José_Luis"},
    {"above ASCII in the second half", "Sixteen_Letters_\xC5sa", 'x', "Sixteen_Letters_Åsa"},
    {"no terminator in the field", "", 'W', "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
};

TEST(WidenedNames, BothFastPathsAndTheSystemGiveTheSameName)
{
    FillAnsiLeadBytes(1252);
    for (bool withoutSse2 : {false, true}) {
        WidenNamesWithoutSse2(withoutSse2);
        for (const Name& n : names) {
            SCOPED_TRACE(std::string(n.what) + (withoutSse2 ? ", without SSE2" : ""));
            char field[32];
            std::memset(field, n.rest, sizeof field);
            std::memcpy(field, n.bytes.c_str(), n.bytes.size() + (n.rest == 'W' && n.bytes.empty() ? 0 : 1));
            wchar_t out[32];
            std::fill(out, out + 32, L'?');
            const int32_t length = WidenAnsiName(field, out);
            EXPECT_EQ(Utf8(out), n.widened);
            EXPECT_EQ(length, static_cast<int32_t>(std::wcslen(out)));
        }
    }
    WidenNamesWithoutSse2(false);
    FillAnsiLeadBytes(CP_ACP);
}

// The fast path answers only for plain ASCII; anything else is the system's to widen.
TEST(WidenedNames, TheFastPathLeavesAnythingButAsciiToTheSystem)
{
    for (bool withoutSse2 : {false, true}) {
        WidenNamesWithoutSse2(withoutSse2);
        char field[32] = "Jos\xE9";
        wchar_t out[32];
        EXPECT_EQ(WidenAsciiName(field, out), -1);
        std::strcpy(field, "Jose");
        EXPECT_EQ(WidenAsciiName(field, out), 4);
        std::memset(field, 'A', sizeof field);
        EXPECT_EQ(WidenAsciiName(field, out), -1) << "no terminator";
    }
    WidenNamesWithoutSse2(false);
}

// A text widened into a buffer too small keeps whole characters: a double-byte one is one unit.
TEST(WidenedNames, ATextIntoASmallBufferKeepsWholeCharacters)
{
    FillAnsiLeadBytes(932);
    wchar_t out[3];
    EXPECT_EQ(WidenAnsiText("A\x82\xA0\x95\x5C", out, 3), 2);
    EXPECT_EQ(Utf8(out), "Aあ");
    EXPECT_EQ(WidenAnsiText("ABC", out, 3), 2);
    EXPECT_EQ(Utf8(out), "AB");
    EXPECT_EQ(WidenAnsiText("ABC", out, 1), 0);
    EXPECT_EQ(Utf8(out), "");
    FillAnsiLeadBytes(CP_ACP);
}

TEST(WideCase, LettersFoldByTheSystemsMapping)
{
    const struct Case {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ЯРОСЛАВА_Ёлкина", "ярослава_ёлкина"}, {"ÉCOLE_ÅSA", "école_åsa"}, {"ŁUKASZ_ŻÓŁW", "łukasz_żółw"},
        {"ΣΩΚΡΑΤΗΣ", "σωκρατησ"},             {"ÇAĞLAR", "çağlar"},       {"Player_123", "player_123"},
        {"ＡＢＣ", "ａｂｃ"},  // past the table: asked one by one
    };
    for (const Case& c : cases) {
        const std::wstring text = Wide(c.text);
        wchar_t out[64];
        EXPECT_EQ(FoldWideText(text.c_str(), out, 64), static_cast<int32_t>(text.size())) << c.text;
        EXPECT_EQ(Utf8(out), c.folded) << c.text;
    }
    wchar_t small[4];
    EXPECT_EQ(FoldWideText(L"ABCDEF", small, 4), 3);
    EXPECT_EQ(Utf8(small), "abc");
    EXPECT_EQ(FoldWideChar(0xD83D), 0xD83D) << "half a pair stays";
}

}  // namespace

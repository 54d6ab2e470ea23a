/*
 * Tests measuring, fitting and drawing of text against a font that records each call instead of
 * drawing. The recording font counts 10 px a character, so expected widths can be worked out by
 * hand. FitText measures through the same font and shortens a text until it fits, and the tests
 * compare the recorded calls as well as the results. Widths and fitted texts are kept in a cache
 * shared by the calls, so the number of recorded calls shows whether an answer was remembered or
 * measured again.
 */
#include "render/text.h"
#include "ui/text_fit.h"

#include "fakes/recording_font.h"
#include "render/text_cache.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// DT_CALCRECT makes DrawText compute a box without drawing, so this flag picks out the measuring
// calls. They stay in call order, which lets a test check the whole search.
Strings MeasuredTexts(const RecordingFont& font)
{
    Strings texts;
    for (const TextCall& call : font.textCalls)
        if (call.format & DT_CALCRECT)
            texts.push_back(call.text);
    return texts;
}

TEST(TextOperations, MeasureAsksTheFontForASingleLineBox)
{
    RecordingFont font;
    // Five characters at 10 px give 50.
    EXPECT_EQ(MeasureTextWidth(&font, L"Hello"), 50.0f);
    ASSERT_EQ(font.textCalls.size(), 1u);
    const TextCall& call = font.textCalls[0];
    EXPECT_FALSE(call.withSprite);
    EXPECT_EQ(call.count, -1);
    EXPECT_EQ(call.rect.left, 0);
    EXPECT_EQ(call.rect.top, 0);
    EXPECT_EQ(call.rect.right, 0);
    EXPECT_EQ(call.rect.bottom, 0);
    // DT_CALCRECT (0x400) with DT_SINGLELINE (0x20). The count of -1 above means that the text
    // ends at its terminator.
    EXPECT_EQ(call.format, 0x420u);
    EXPECT_EQ(call.color, 0u);

    font.textCalls.clear();
    EXPECT_EQ(MeasureTextWidth(&font, L""), 0.0f);
    EXPECT_EQ(MeasureTextWidth(&font, static_cast<const wchar_t*>(nullptr)), 0.0f);
    EXPECT_TRUE(font.textCalls.empty()) << "an empty text is not measured";
    EXPECT_EQ(MeasureTextWidth(nullptr, L"Hello"), 0.0f);
}

TEST(TextOperations, FitTextKeepsTheLongestPrefixThatFitsWithAnEllipsis)
{
    // The recording font is 10 px a character.
    struct Case {
        const char* text;
        float maxWidth;
        // Counted in characters with the terminator included, so size 8 leaves room for 7.
        int size;
        const char* expected;
        // The search measures the whole copy first, then drops one character at a time from the
        // end. "Hello" in 45 px tries 70, 60 and 50 px before "H..." fits with 40. With size 8,
        // keep + 4 < 8 allows at most 3 kept characters, so "ABC..." is the first candidate.
        Strings measured;
    } cases[] = {
        {"Hello", 50, 32, "Hello", {"Hello"}},  // exactly as wide fits
        {"Hello", 45, 32, "H...", {"Hello", "Hell...", "Hel...", "He...", "H..."}},
        {"Hello", 60, 32, "Hello", {"Hello"}},
        {"Hello", 49.9f, 32, "H...", {"Hello", "Hell...", "Hel...", "He...", "H..."}},
        {"Hello", 50.5f, 32, "Hello", {"Hello"}},
        {"Hello wide", 70, 32, "Hell...",
         {"Hello wide", "Hello wid...", "Hello wi...", "Hello w...", "Hello ...", "Hello...", "Hell..."}},
        // Nothing fits: "..." alone, not measured, wider than the box.
        {"Hello", 20, 32, "...", {"Hello", "Hell...", "Hel...", "He...", "H..."}},
        {"W", 9, 32, "...", {"W"}},           // one character that does not fit
        {"Hello", 8, 32, "", {}},             // 8 px or less: nothing
        {"Hello", 8.01f, 32, "...", {"Hello", "Hell...", "Hel...", "He...", "H..."}},
        {"", 100, 32, "", {}},
        // A small buffer: the copy keeps size − 1 characters, and only candidates with
        // keep + 4 < size are tried.
        {"ABCDEFGHIJ", 100, 8, "ABCDEFG", {"ABCDEFG"}},
        {"ABCDEFGHIJ", 55, 8, "AB...", {"ABCDEFG", "ABC...", "AB..."}},
        {"ABCDEFGHIJ", 35, 8, "...", {"ABCDEFG", "ABC...", "AB...", "A..."}},
        {"Hello", 25, 4, "...", {"Hel"}},
        {"Hello", 15, 3, "..", {"He"}},       // "..." cut to the buffer
        {"Hello", 15, 1, "", {}},             // room for the terminator only: the empty copy fits
    };
    for (const Case& c : cases) {
        RecordingFont font;
        wchar_t out[64];
        // With no terminator in the buffer beforehand, the one found below must have been written
        // by FitText.
        std::fill(out, out + 64, L'X');
        FitText(&font, Wide(c.text).c_str(), c.maxWidth, FitRule::ellipsis, out, c.size);
        EXPECT_EQ(Utf8(out), c.expected) << c.text << " in " << c.maxWidth << " px, buffer " << c.size;
        EXPECT_EQ(MeasuredTexts(font), c.measured) << c.text << " in " << c.maxWidth << " px, buffer " << c.size;
        // The terminator has to lie inside the size that was passed, even where "..." itself is
        // cut, as with size 3.
        EXPECT_LT(std::wcslen(out), static_cast<size_t>(c.size));
    }
}

// A frame fits the same names again and again: each distinct text, font and width is measured
// once; a different width, a changed text, a text too long to remember or a forgotten cache
// measure again.
TEST(TextOperations, WidthsAndFittedTextsAreRememberedPerFontTextAndWidth)
{
    RecordingFont font, other;
    wchar_t out[64];
    // The name has 18 characters, 180 px. In 95 px there is room for 9, which is 6 kept characters
    // and the dots.
    FitText(&font, L"A_Rather_Long_Name", 95, FitRule::ellipsis, out, std::size(out));
    EXPECT_EQ(Utf8(out), "A_Rath...");
    const size_t firstFit = font.textCalls.size();
    EXPECT_GT(firstFit, 1u);
    FitText(&font, L"A_Rather_Long_Name", 95, FitRule::ellipsis, out, std::size(out));
    EXPECT_EQ(Utf8(out), "A_Rath...");
    EXPECT_EQ(font.textCalls.size(), firstFit) << "the fitted form is remembered";
    // The first fit had to measure the whole text before shortening it, and that width is reused
    // here without a new call.
    EXPECT_EQ(MeasureTextWidth(&font, L"A_Rather_Long_Name"), 180.0f);
    EXPECT_EQ(font.textCalls.size(), firstFit) << "and the whole text's width with it";

    // 125 px has room for 12 characters, so 9 are kept. The form remembered for 95 px must not be
    // returned here.
    FitText(&font, L"A_Rather_Long_Name", 125, FitRule::ellipsis, out, std::size(out));
    EXPECT_EQ(Utf8(out), "A_Rather_...");
    EXPECT_GT(font.textCalls.size(), firstFit) << "another width is fitted anew";
    FitText(&other, L"A_Rather_Long_Name", 95, FitRule::ellipsis, out, std::size(out));
    EXPECT_EQ(MeasuredTexts(other).front(), "A_Rather_Long_Name") << "another font measures for itself";

    font.textCalls.clear();
    // Room for 5 characters: the copy "A_Rat" is 50 px wide and fits in 95, so no dots are added.
    // The full-size call after it must still give "A_Rath...", not this cut text.
    wchar_t small[6];
    FitText(&font, L"A_Rather_Long_Name", 95, FitRule::ellipsis, small, std::size(small));
    EXPECT_EQ(Utf8(small), "A_Rat");
    EXPECT_FALSE(font.textCalls.empty()) << "a result the buffer cut is neither taken from nor given to the cache";
    FitText(&font, L"A_Rather_Long_Name", 95, FitRule::ellipsis, out, std::size(out));
    EXPECT_EQ(Utf8(out), "A_Rath...");

    font.textCalls.clear();
    // One character past the limit is the shortest text that is not remembered.
    const std::wstring longText(maxCachedTextLength + 1, L'W');
    MeasureTextWidth(&font, longText.c_str());
    MeasureTextWidth(&font, longText.c_str());
    EXPECT_EQ(font.textCalls.size(), 2u) << "texts too long to remember are measured each time";

    font.textCalls.clear();
    // The second call is answered from the cache and the third comes after it was emptied, so
    // three calls leave two measurements.
    MeasureTextWidth(&font, L"Hello");
    MeasureTextWidth(&font, L"Hello");
    ForgetTextCache();
    MeasureTextWidth(&font, L"Hello");
    EXPECT_EQ(MeasuredTexts(font), (Strings{"Hello", "Hello"}));
}

TEST(TextOperations, FitTextLeavesAnEmptyResultWhenItCannotMeasure)
{
    // The old content shows that FitText clears the buffer even when the font or the text is
    // missing; a caller would otherwise draw the previous text.
    wchar_t out[16] = L"stale";
    FitText(nullptr, L"Hello", 100, FitRule::ellipsis, out, 16);
    EXPECT_EQ(Utf8(out), "");

    RecordingFont font;
    std::wcscpy(out, L"stale");
    FitText(&font, nullptr, 100, FitRule::ellipsis, out, 16);
    EXPECT_EQ(Utf8(out), "");
    EXPECT_TRUE(font.textCalls.empty());

    FitText(&font, L"Hello", 100, FitRule::ellipsis, nullptr, 16);  // no buffer: nothing, no crash

    // A zero-size buffer has no room even for the terminator: it is left alone.
    std::wcscpy(out, L"stale");
    FitText(&font, L"Hello", 100, FitRule::ellipsis, out, 0);
    EXPECT_EQ(Utf8(out), "stale");
}

TEST(TextOperations, DrawCallsPassATruncatedBoxAndTheirFlags)
{
    struct Case {
        float x, y, w, h;
        // The right edge is x + w truncated once: 10.9 + 5.5 = 16.4 gives 16, while truncating
        // both first would give 15. For -1.5 the left edge is -1, where rounding down would give
        // -2.
        RECT expected;
    } boxes[] = {
        {10.9f, 2.2f, 5.5f, 10.4f, {10, 2, 16, 12}},  // each edge truncated, not x and w apart
        {-1.5f, -0.5f, 1.0f, 2.0f, {-1, 0, 0, 1}},     // toward zero
        {0.1f, 0.1f, 0.9f, 0.9f, {0, 0, 1, 1}},        // 0.1f + 0.9f is 1 in float
    };
    struct Operation {
        const char* name;
        // One signature for all four operations lets a single loop check them. The lambdas capture
        // nothing, so they convert to this pointer type, and each fixes the format that
        // DrawTextInRect takes as an extra argument.
        void (*draw)(ID3DXFont*, const wchar_t*, float, float, float, float, uint32_t);
        // All four hold DT_SINGLELINE (0x20) and DT_VCENTER (0x4). 0x100 is DT_NOCLIP, absent from
        // the clipped case; 0x2 aligns right and 0x1 centres.
        DWORD format;
    } operations[] = {
        {"left", DrawTextLeft, 0x124},
        {"right", DrawTextRight, 0x126},
        {"in rect, centred", [](ID3DXFont* f, const wchar_t* t, float x, float y, float w, float h, uint32_t c) {
             DrawTextInRect(f, t, x, y, w, h, 0x125, c);
         }, 0x125},
        {"in rect, clipped", [](ID3DXFont* f, const wchar_t* t, float x, float y, float w, float h, uint32_t c) {
             DrawTextInRect(f, t, x, y, w, h, 0x24, c);
         }, 0x24},
    };
    for (const Operation& op : operations) {
        for (const Case& box : boxes) {
            // A fresh font for each pair of operation and box keeps the call under test at index
            // 0.
            RecordingFont font;
            op.draw(&font, L"Score", box.x, box.y, box.w, box.h, 0xCCAABBDD);
            ASSERT_EQ(font.textCalls.size(), 1u) << op.name;
            const TextCall& call = font.textCalls[0];
            EXPECT_EQ(call.text, "Score");
            EXPECT_EQ(call.count, -1);
            EXPECT_FALSE(call.withSprite);
            EXPECT_EQ(call.format, op.format) << op.name;
            // The colour reaches the font unchanged, its alpha of 0xCC included.
            EXPECT_EQ(call.color, 0xCCAABBDDu);
            EXPECT_EQ(call.rect.left, box.expected.left) << op.name << " x " << box.x;
            EXPECT_EQ(call.rect.top, box.expected.top) << op.name << " y " << box.y;
            EXPECT_EQ(call.rect.right, box.expected.right) << op.name << " x " << box.x << " w " << box.w;
            EXPECT_EQ(call.rect.bottom, box.expected.bottom) << op.name << " y " << box.y << " h " << box.h;
        }
    }
}

TEST(TextOperations, EmptyTextIsSkippedExceptByDrawTextInRect)
{
    // One font serves all five calls, so a single recorded call from any of them fails the check
    // below.
    RecordingFont font;
    DrawTextLeft(&font, L"", 0, 0, 10, 10, 0xFFFFFFFF);
    DrawTextRight(&font, L"", 0, 0, 10, 10, 0xFFFFFFFF);
    DrawTextLeft(&font, static_cast<const wchar_t*>(nullptr), 0, 0, 10, 10, 0xFFFFFFFF);
    DrawTextRight(&font, static_cast<const wchar_t*>(nullptr), 0, 0, 10, 10, 0xFFFFFFFF);
    DrawTextInRect(&font, static_cast<const wchar_t*>(nullptr), 0, 0, 10, 10, 0x124, 0xFFFFFFFF);
    EXPECT_TRUE(font.textCalls.empty());

    // DrawTextInRect refuses a null text but passes an empty one on, so a caller that wants no
    // call for empty text must check for that itself.
    DrawTextInRect(&font, L"", 0, 0, 10, 10, 0x124, 0xFFFFFFFF);
    ASSERT_EQ(font.textCalls.size(), 1u);
    EXPECT_EQ(font.textCalls[0].text, "");

    DrawTextLeft(nullptr, L"x", 0, 0, 10, 10, 0xFFFFFFFF);  // no font: nothing, no crash
    DrawTextRight(nullptr, L"x", 0, 0, 10, 10, 0xFFFFFFFF);
    DrawTextInRect(nullptr, L"x", 0, 0, 10, 10, 0x124, 0xFFFFFFFF);
}

}  // namespace

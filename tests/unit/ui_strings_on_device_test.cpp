// The interface's texts in every language with the real fonts: every character has a glyph in
// the embedded typeface, and every text fits the box it is drawn in, at the smallest scale (0.65)
// and at 1. In the settings window nothing is cut at scale 1 in any language; wherever else a
// text would be cut, the test names it.
#include "render/fonts.h"
#include "render/text.h"
#include "ui/strings/ui_text.h"
#include "support/real_device.h"
#include "support/wide_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace real_device;

const Language languages[] = {English, Russian, Ukrainian, Spanish, BrazilianPortuguese, Polish, Indonesian, Turkish};

enum class Font { uiTitle, uiLabel, uiValue, caption, row, title };

ID3DXFont* FontOf(Font font)
{
    switch (font) {
    case Font::uiTitle: return uiFonts.title;
    case Font::uiLabel: return uiFonts.label;
    case Font::uiValue: return uiFonts.value;
    case Font::caption: return scoreboardFonts.caption;
    case Font::row: return scoreboardFonts.row;
    case Font::title: return scoreboardFonts.title;
    }
    return nullptr;
}

// Where a text is drawn: its font and the width of its box at scale 1 (the settings window at
// 1080 lines with the rail expanded, its columns 314 wide; the panel 720 wide), written out from
// the layouts. The slider labels may take up to half their row (the layout widens their room for
// the longest); the menu and the find field are given at their usual widths, which the layout
// widens for a longer text, so that a text that needs it is named.
struct TextBox {
    TextId id;
    Font font;
    float width;
    bool inSettingsWindow;
    int32_t n = 1000;  // the count filled in: the most it can be
};

const TextBox boxes[] = {
    {TextId::windowTitle, Font::uiTitle, 888 - 62, true},
    {TextId::sectionGeneral, Font::uiValue, 314, true},
    {TextId::sectionAppearance, Font::uiValue, 314, true},
    {TextId::modernTab, Font::uiLabel, 314 - 12 - 56, true},  // a toggle: left of its switch
    {TextId::showFps, Font::uiLabel, 314 - 12 - 56, true},
    {TextId::friendsFirst, Font::uiLabel, 314 - 12 - 56, true},
    {TextId::readableColors, Font::uiLabel, 314 - 12 - 56, true},
    {TextId::friendAlerts, Font::uiLabel, 314 - 12 - 56, true},
    {TextId::visibleRows, Font::uiLabel, 314 / 2 - 2 - 6, true},  // a slider: at most half the row
    {TextId::tabScale, Font::uiLabel, 314 / 2 - 2 - 6, true},
    {TextId::opacity, Font::uiLabel, 314 / 2 - 2 - 6, true},
    {TextId::resetToDefaults, Font::uiLabel, 314 - 16, true},
    {TextId::closeWindow, Font::uiLabel, 314 - 16, true},
    {TextId::windowFooter, Font::uiValue, 888 - 192 - 28, true},
    {TextId::railMods, Font::uiValue, 192 - 2 - 28, true},
    {TextId::railMoreSettings, Font::uiLabel, 192 - 10 - 12 - 24, true},  // the rail scrolling: 182 wide
    {TextId::railLowFps, Font::uiLabel, 192 - 10 - 40 - 6, true},
    {TextId::serverFallback, Font::title, 300, false},  // left of the find field and the pill
    {TextId::findPlaceholder, Font::caption, 180 - 24 - 8, false},
    {TextId::columnId, Font::caption, 50 - 11, false},  // less the sort chevron's room
    {TextId::columnName, Font::caption, 410 - 14 - 11, false},
    {TextId::columnScore, Font::caption, 84 - 11, false},
    {TextId::columnPing, Font::caption, 74 - 11, false},
    {TextId::columnLeft, Font::caption, 74 + 44 - 11, false},  // the "Left" tab's last column is wider
    {TextId::agoJustNow, Font::row, 74 + 44, false},
    {TextId::agoMinutes, Font::row, 74 + 44, false, 29},  // a player is listed 30 minutes
    {TextId::noLeftPlayers, Font::row, 720 - 32 - 14 - 50 - 14, false},  // from the name to the table's end
    {TextId::noPlayerMatches, Font::row, 720 - 32 - 14 - 50 - 14, false},
    {TextId::tabOnline, Font::caption, 120 - 20, false},  // a tab: as wide as its text, 20 more
    {TextId::tabLeft, Font::caption, 120 - 20, false, 100},  // the list holds a hundred
    {TextId::frameRateUnknown, Font::caption, 160, false},
    {TextId::menuCopyName, Font::row, 210 - 10 - 20, false},
    {TextId::menuCopyId, Font::row, 210 - 10 - 20, false},
    {TextId::menuAddFriend, Font::row, 210 - 10 - 20, false},
    {TextId::menuRemoveFriend, Font::row, 210 - 10 - 20, false},
    {TextId::menuSendClick, Font::row, 210 - 10 - 20, false},
    {TextId::toastCopied, Font::uiValue, 400, false},
    {TextId::toastNotCopied, Font::uiValue, 400, false},
    {TextId::toastFriendsFull, Font::uiValue, 400, false},
    {TextId::toastNotAdded, Font::uiValue, 400, false},
    {TextId::toastSaved, Font::uiValue, 400, false},
    {TextId::toastNotSaved, Font::uiValue, 400, false},
    {TextId::toastReset, Font::uiValue, 400, false},
    {TextId::playerJoined, Font::uiValue, 400, false},  // with a name of five characters
    {TextId::playerLeft, Font::uiValue, 400, false},
    {TextId::friendsJoined, Font::uiValue, 400, false},
    {TextId::friendsLeft, Font::uiValue, 400, false},
};

// Texts whose box is made as wide as they are: the count pill, the menu header's id, the frame
// rate (its figure's room is the footer's), a slider's value.
const TextId sizedToText[] = {TextId::playersOnline, TextId::playersLeft, TextId::matchesOfAll, TextId::menuPlayerId,
                              TextId::frameRate, TextId::percent};

// A choice row: its label and the value between its chevrons share the row less its insets,
// gaps and chevrons (12 + 8 + 3.5 + 8 | 8 + 3.5 + 12).
struct ChoiceBox {
    TextId label;
    std::vector<TextId> values;  // empty: the languages' own names
};

const ChoiceBox choices[] = {
    {TextId::sortOrder, {TextId::sortById, TextId::sortByScore, TextId::sortByName, TextId::sortByPing}},
    {TextId::playerColor, {TextId::colorDot, TextId::colorText, TextId::colorNone}},
    {TextId::language, {}},
};
constexpr float choiceChrome = 12 + 8 + 3.5f + 8 + 8 + 3.5f + 12;

// What a text may take of a box at scale s: the box on whole pixels, less one for a last glyph's
// ink and one for the truncated edges.
float Room(float width, float s) { return std::floor(width * s) - 2.0f; }

std::wstring TextFor(Language language, TextId id, int32_t n)
{
    wchar_t out[128];
    TextArgs args;
    args.n = n;
    args.m = 1000;
    args.text = L"1.0.0";
    FormatUiTextIn(language, id, args, out, 128);
    return out;
}

class UiTextsOnDevice : public RealDeviceTest {
protected:
    void TearDown() override
    {
        ReleaseScoreboardFonts();
        ReleaseUiFonts();
        RealDeviceTest::TearDown();
    }
};

// A character the typeface lacks would be drawn from another face, or as a box.
TEST_F(UiTextsOnDevice, EveryCharacterHasAGlyphInTheEmbeddedTypeface)
{
    CreateBothSets(1.0f);
    for (Font font : {Font::uiLabel, Font::uiTitle, Font::caption, Font::row}) {
        ID3DXFont* d3dxFont = FontOf(font);
        ASSERT_NE(d3dxFont, nullptr);
        HDC dc = d3dxFont->GetDC();
        ASSERT_NE(dc, nullptr);
        for (Language language : languages) {
            std::vector<std::wstring> texts;
            for (int32_t key = 0; key < textIdCount; ++key)
                texts.push_back(UiTextIn(language, static_cast<TextId>(key)));
            texts.push_back(LanguageName(language));
            for (const std::wstring& text : texts) {
                std::vector<WORD> glyphs(text.size());
                ASSERT_NE(GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                           GGI_MARK_NONEXISTING_GLYPHS),
                          GDI_ERROR);
                for (size_t i = 0; i < text.size(); ++i)
                    EXPECT_NE(glyphs[i], 0xFFFF) << FormatLanguage(language) << ": U+" << std::hex
                                                 << static_cast<int>(text[i]) << " in \"" << Utf8(text.c_str()) << "\"";
            }
        }
    }
}

// A new text gets a box in the tables above, or is said to be sized to itself.
TEST(UiTextBoxes, EveryTextIsInTheTable)
{
    std::vector<int> seen(textIdCount);
    for (const TextBox& box : boxes)
        ++seen[static_cast<int>(box.id)];
    for (const ChoiceBox& choice : choices) {
        ++seen[static_cast<int>(choice.label)];
        for (TextId value : choice.values)
            ++seen[static_cast<int>(value)];
    }
    for (TextId id : sizedToText)
        ++seen[static_cast<int>(id)];
    for (int32_t key = 0; key < textIdCount; ++key)
        EXPECT_GE(seen[key], 1) << TextIdName(static_cast<TextId>(key)) << " has no box";
}

TEST_F(UiTextsOnDevice, EveryTextFitsItsBoxInEveryLanguage)
{
    for (float s : {0.65f, 1.0f}) {
        CreateBothSets(s);
        for (Language language : languages) {
            for (const TextBox& box : boxes) {
                const std::wstring text = TextFor(language, box.id, box.n);
                const float width = MeasureTextWidth(FontOf(box.font), text.c_str());
                const float room = Room(box.width, s);
                EXPECT_LE(width, room) << FormatLanguage(language) << " at " << s << ": " << TextIdName(box.id) << " \""
                                       << Utf8(text.c_str()) << "\" is " << width << " wide for " << room
                                       << (box.inSettingsWindow ? " (settings window)" : "");
            }
            for (const ChoiceBox& choice : choices) {
                const std::wstring label = UiTextIn(language, choice.label);
                std::vector<std::wstring> values;
                for (TextId value : choice.values)
                    values.push_back(UiTextIn(language, value));
                if (choice.values.empty())
                    for (Language named : languages)
                        values.push_back(LanguageName(named));
                for (const std::wstring& value : values) {
                    const float width = MeasureTextWidth(uiFonts.label, label.c_str()) +
                                        MeasureTextWidth(uiFonts.value, value.c_str()) + 3.0f;
                    const float room = Room(314 - choiceChrome, s);
                    EXPECT_LE(width, room) << FormatLanguage(language) << " at " << s << ": " << TextIdName(choice.label)
                                           << " \"" << Utf8(label.c_str()) << "\" with \"" << Utf8(value.c_str())
                                           << "\" is " << width << " wide for " << room << " (settings window)";
                }
            }
        }
    }
}

}  // namespace

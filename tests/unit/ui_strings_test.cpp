// The interface's texts in eight languages: every table holds every key once, with the
// placeholders of the English text and, for a counted text, one form for each of its language's
// plural forms; the plural rules of Russian, Ukrainian and Polish; texts as they come out filled
// in; English for a key a table lacks; which language "auto" is.
#include "ui/strings/plural_rules.h"
#include "ui/strings/translations.h"
#include "ui/strings/ui_text.h"

#include "core/settings.h"
#include "support/wide_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the translation tables and the lookups over them, from raw texts to filled-in ones.
// UiTextIn gives a text with its "{...}" and the '|' between plural forms still in place;
// SplitForms and Placeholders take it apart for comparison with the English one. FormatUiTextIn
// picks the form for n and fills it in. The tests of "auto" depend on the Windows they run on and
// skip themselves on an unsuitable one.
const Language languages[] = {English, Russian, Ukrainian, Spanish, BrazilianPortuguese, Polish, Indonesian, Turkish};

std::string NameOf(Language language) { return FormatLanguage(language); }

// Gives one form more than there are bars: a text without '|' is one form, an empty text is one
// empty form, and a bar at the end adds an empty last form.
std::vector<std::wstring> SplitForms(const std::wstring& text)
{
    std::vector<std::wstring> forms(1);
    for (wchar_t c : text) {
        if (c == L'|')
            forms.emplace_back();
        else
            forms.back() += c;
    }
    return forms;
}

// The "{...}" of a text, in order.
std::vector<std::wstring> Placeholders(const std::wstring& text)
{
    std::vector<std::wstring> found;
    for (size_t at = text.find(L'{'); at != std::wstring::npos; at = text.find(L'{', at + 1)) {
        const size_t end = text.find(L'}', at);
        if (end != std::wstring::npos)
            found.push_back(text.substr(at, end - at + 1));
    }
    // Sorted by spelling, not by place, so a translation may put its placeholders in another
    // order. Repeats stay in: one used twice in a translation has to be there twice in English
    // too.
    std::sort(found.begin(), found.end());
    return found;
}

TEST(UiTexts, EveryTableHoldsEveryKeyOnce)
{
    for (Language language : languages) {
        const TranslationTable& table = TranslationsOf(language);
        std::map<int32_t, int> seen;
        for (int32_t i = 0; i < table.count; ++i) {
            ++seen[static_cast<int32_t>(table.texts[i].id)];
            ASSERT_NE(table.texts[i].text, nullptr) << NameOf(language);
            EXPECT_NE(table.texts[i].text[0], L'\0') << NameOf(language) << ": " << TextIdName(table.texts[i].id);
        }
        for (int32_t key = 0; key < textIdCount; ++key)
            EXPECT_EQ(seen[key], 1) << NameOf(language) << " has " << seen[key] << " of "
                                    << TextIdName(static_cast<TextId>(key));
        // With each valid key found exactly once above, a larger total can come only from an id
        // outside 0 to textIdCount - 1.
        EXPECT_EQ(table.count, textIdCount) << NameOf(language) << ": a key out of range";
    }
    std::set<std::string> names;
    for (int32_t key = 0; key < textIdCount; ++key)
        EXPECT_TRUE(names.insert(TextIdName(static_cast<TextId>(key))).second) << "a name twice";
}

// A translation fills in what the English text does, in every form of a counted text; only a
// counted text has forms.
TEST(UiTexts, EveryTextHasTheEnglishPlaceholdersAndCountedOnesAFormPerPluralForm)
{
    // English runs too: its plain texts are compared with themselves, but its counted texts are
    // held to their own number of forms and to the same placeholders in each.
    for (Language language : languages) {
        for (int32_t key = 0; key < textIdCount; ++key) {
            const TextId id = static_cast<TextId>(key);
            const std::wstring english = UiTextIn(English, id), text = UiTextIn(language, id);
            const std::string where = NameOf(language) + " " + TextIdName(id) + ": " + Utf8(text.c_str());
            if (!IsPluralText(id)) {
                EXPECT_EQ(Placeholders(text), Placeholders(english)) << where;
                // In a text that is not counted a '|' is an ordinary character. The English
                // windowFooter has two, which makes three pieces, and each translation has to come
                // to three as well.
                EXPECT_EQ(SplitForms(text).size(), SplitForms(english).size()) << where << " (a '|' of its own)";
                continue;
            }
            const std::vector<std::wstring> forms = SplitForms(text);
            EXPECT_EQ(static_cast<int32_t>(forms.size()), PluralFormCount(language)) << where;
            for (const std::wstring& form : forms)
                EXPECT_EQ(Placeholders(form), Placeholders(SplitForms(english)[0])) << where;
        }
    }
}

// Which form n takes: 0 the singular ("1 игрок"), 1 the few ("2 игрока"), 2 the many ("5 игроков").
TEST(PluralRules, RussianUkrainianAndPolish)
{
    // Each row below has its forms at the index of their number here. In Russian the last digit
    // decides, except after a ten: 21 takes form 0 and 22 form 1, but 11, 12 and 112 take form 2.
    // Polish keeps the singular for 1 itself, so 21 and 1001 take form 2 while 22 takes form 1. A
    // negative number goes by its size: -1 as 1, -2 as 2.
    const int32_t numbers[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 14, 15, 20, 21, 22, 24, 25, 100, 101, 102, 104, 105,
                               111, 112, 114, 121, 122, 1000, 1001, 1002, 1011, -1, -2};
    const struct Rule {
        Language language;
        std::vector<int32_t> forms;
    } rules[] = {
        {Russian, {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0, 1, 1, 2, 2, 0, 1, 1, 2, 2, 2, 2, 0, 1, 2, 0, 1, 2, 0, 1}},
        {Ukrainian, {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0, 1, 1, 2, 2, 0, 1, 1, 2, 2, 2, 2, 0, 1, 2, 0, 1, 2, 0, 1}},
        {Polish, {2, 0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 1, 2, 2, 1, 2, 0, 1}},
        {English, {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {BrazilianPortuguese,
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
        {Turkish, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Rule& rule : rules) {
        // A row that is too short would have the loop read past its end.
        ASSERT_EQ(rule.forms.size(), std::size(numbers));
        for (size_t i = 0; i < std::size(numbers); ++i)
            EXPECT_EQ(PluralFormOf(rule.language, numbers[i]), rule.forms[i]) << NameOf(rule.language) << " " << numbers[i];
    }
    // These agree with the rows above, where the highest form of Russian and Polish is 2. Spanish
    // and Indonesian have no row, so their counts are all this test checks of them.
    EXPECT_EQ(PluralFormCount(Russian), 3);
    EXPECT_EQ(PluralFormCount(Polish), 3);
    EXPECT_EQ(PluralFormCount(Spanish), 2);
    EXPECT_EQ(PluralFormCount(Indonesian), 1);
}

TEST(UiTexts, CountsAndPlaceholdersComeOutFilledIn)
{
    // The args are n, m and the text, in that order: {12, 1000} gives "12 of 1000". In a counted
    // text n both picks the form and is filled in: 21 takes the singular in Russian, "21 игрок",
    // but the many form in Polish, "21 graczy". The translation decides where the figure stands,
    // as in "90%" and "%90".
    const struct Case {
        Language language;
        TextId id;
        TextArgs args;
        const char* expected;
    } cases[] = {
        {English, TextId::playersOnline, {1000, 0, nullptr}, "1000 online"},
        {English, TextId::playersOnline, {1, 0, nullptr}, "1 online"},
        {Russian, TextId::playersOnline, {1, 0, nullptr}, "1 игрок"},
        {Russian, TextId::playersOnline, {2, 0, nullptr}, "2 игрока"},
        {Russian, TextId::playersOnline, {5, 0, nullptr}, "5 игроков"},
        {Russian, TextId::playersOnline, {11, 0, nullptr}, "11 игроков"},
        {Russian, TextId::playersOnline, {21, 0, nullptr}, "21 игрок"},
        {Russian, TextId::playersOnline, {1000, 0, nullptr}, "1000 игроков"},
        {Ukrainian, TextId::playersOnline, {3, 0, nullptr}, "3 гравці"},
        {Ukrainian, TextId::playersOnline, {112, 0, nullptr}, "112 гравців"},
        {Polish, TextId::playersOnline, {1, 0, nullptr}, "1 gracz"},
        {Polish, TextId::playersOnline, {22, 0, nullptr}, "22 gracze"},
        {Polish, TextId::playersOnline, {21, 0, nullptr}, "21 graczy"},
        {Spanish, TextId::playersOnline, {0, 0, nullptr}, "0 jugadores"},
        {BrazilianPortuguese, TextId::playersOnline, {1, 0, nullptr}, "1 jogador"},
        {Turkish, TextId::playersOnline, {5, 0, nullptr}, "5 oyuncu"},
        {Russian, TextId::friendsJoined, {3, 0, nullptr}, "3 друга зашли"},
        {Russian, TextId::friendsLeft, {25, 0, nullptr}, "25 друзей вышли"},
        {English, TextId::friendsJoined, {1, 0, nullptr}, "1 friend joined"},
        {English, TextId::playersLeft, {12, 0, nullptr}, "12 left"},
        {Russian, TextId::playersLeft, {1, 0, nullptr}, "1 вышел"},
        {Russian, TextId::playersLeft, {12, 0, nullptr}, "12 вышли"},
        {Polish, TextId::playersLeft, {3, 0, nullptr}, "3 wyszli"},
        {Polish, TextId::playersLeft, {5, 0, nullptr}, "5 wyszło"},
        {English, TextId::tabLeft, {7, 0, nullptr}, "Left (7)"},
        {Ukrainian, TextId::tabLeft, {7, 0, nullptr}, "Вийшли (7)"},
        {English, TextId::matchesOfAll, {12, 1000, nullptr}, "12 of 1000"},
        {Russian, TextId::matchesOfAll, {12, 1000, nullptr}, "12 из 1000"},
        {Turkish, TextId::matchesOfAll, {0, 41, nullptr}, "0 / 41"},
        {English, TextId::noPlayerMatches, {0, 0, L"ana"}, "No player matches \"ana\""},
        {Russian, TextId::noPlayerMatches, {0, 0, L"яро"}, "Нет игроков по запросу «яро»"},
        {English, TextId::windowFooter, {0, 0, L"1.0.0"}, "Auto-saved to .ini | /modtab  /mods | v1.0.0"},
        {English, TextId::percent, {90, 0, nullptr}, "90%"},
        {Turkish, TextId::percent, {90, 0, nullptr}, "%90"},
        {English, TextId::frameRate, {-1, 0, nullptr}, "FPS: -1"},
        {English, TextId::menuPlayerId, {1003, 0, nullptr}, "ID 1003"},
        {English, TextId::playerJoined, {0, 0, nullptr}, " joined"},  // no name given: left out
    };
    for (const Case& c : cases) {
        wchar_t out[64];
        FormatUiTextIn(c.language, c.id, c.args, out, 64);
        EXPECT_EQ(Utf8(out), c.expected) << NameOf(c.language) << " " << TextIdName(c.id);
    }
    // A buffer too small ends after a whole character: "1000 и" in seven units, terminator included.
    wchar_t small[7];
    FormatUiTextIn(Russian, TextId::playersOnline, TextArgs{1000, 0, nullptr}, small, 7);
    EXPECT_EQ(Utf8(small), "1000 и");
    // Room for the terminator alone. The buffer still holds the text from before, so an empty
    // result shows that the terminator was written.
    FormatUiTextIn(Russian, TextId::playersOnline, TextArgs{1000, 0, nullptr}, small, 1);
    EXPECT_EQ(Utf8(small), "");
}

// A table that lacks a key: the lookup has the English text there.
TEST(UiTexts, AKeyATableLacksIsTheEnglishText)
{
    const Translation partial[] = {{TextId::findPlaceholder, L"Найти"}, {TextId::columnName, L"НИК"}};
    const wchar_t* texts[textIdCount] = {};
    FillTranslations(englishTexts, texts);
    // The order matters: the English texts go in first and the partial table then writes over its
    // own two keys. The other way round English would cover them.
    FillTranslations(TranslationTable{partial, 2}, texts);
    EXPECT_EQ(Utf8(texts[static_cast<int32_t>(TextId::findPlaceholder)]), "Найти");
    EXPECT_EQ(Utf8(texts[static_cast<int32_t>(TextId::columnName)]), "НИК");
    EXPECT_EQ(Utf8(texts[static_cast<int32_t>(TextId::columnScore)]), "SCORE");
    EXPECT_EQ(Utf8(texts[static_cast<int32_t>(TextId::windowTitle)]), "Settings - Scoreboard (TAB)");
    EXPECT_EQ(Utf8(UiTextIn(Russian, TextId::count)), "") << "no such key";
}

TEST(UiTexts, EachLanguageByItsOwnName)
{
    // Indexed by the value of the Language, so the names have to stay in the order of the enum;
    // the order of the languages array does not matter.
    const char* const names[] = {"English", "Русский", "Українська", "Español", "Português (Brasil)", "Polski",
                                 "Bahasa Indonesia", "Türkçe"};
    for (Language language : languages)
        EXPECT_EQ(Utf8(LanguageName(language)), names[language]);
}

TEST(Languages, WindowsLanguagesByTheirPrimaryLanguage)
{
    // The low ten bits of a Windows language id are the primary language, the rest the regional
    // variant. 0x0C0A and 0x080A both hold 0x0A and give Spanish; 0x0416 and 0x0816 both hold 0x16
    // and give BrazilianPortuguese. A primary language with no translation, such as 0x07, gives
    // English, and so does 0.
    const struct Case {
        uint16_t windows;
        Language language;
    } cases[] = {
        {0x0419, Russian},    {0x0422, Ukrainian},  {0x0C0A, Spanish},  {0x080A, Spanish},
        {0x0416, BrazilianPortuguese},               {0x0816, BrazilianPortuguese},
        {0x0415, Polish},     {0x0421, Indonesian}, {0x041F, Turkish},  {0x0409, English},
        {0x0809, English},    {0x0407, English},    {0x0423, English},  {0x0411, English}, {0, English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOfWindowsLanguage(c.windows), c.language) << std::hex << c.windows;
    EXPECT_EQ(ResolveLanguage(Polish), Polish);
}

// "auto" follows the Windows user-interface language; a game of Russian players has it Russian
// (ctest unit_code_page_1251: Wine takes it from the same LC_ALL as the code page).
class LanguageInCodePage1251 : public ::testing::Test {};

TEST_F(LanguageInCodePage1251, AutoIsTheRussianOfWindows)
{
    if (GetACP() != 1251)
        GTEST_SKIP() << "run in code page 1251 by ctest unit_code_page_1251";
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_RUSSIAN);
    EXPECT_EQ(ResolveLanguage(AutoLanguage), Russian);
    EXPECT_EQ(ResolveLanguage(static_cast<Language>(42)), Russian) << "out of range: auto";
    // The settings are shared by the whole process, so they are put back at the end. The checks in
    // between are EXPECTs, because a failed ASSERT would return before that.
    const ScoreboardSettings saved = settings;
    settings.language = AutoLanguage;
    // UiText goes by the language in the settings at the time of the call, so a change shows in
    // the next text asked for.
    EXPECT_EQ(Utf8(UiText(TextId::findPlaceholder)), "Найти игрока");
    settings.language = English;
    EXPECT_EQ(Utf8(UiText(TextId::findPlaceholder)), "Find player");
    settings = saved;
}

TEST(Languages, AutoIsEnglishOnAnEnglishWindows)
{
    if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_ENGLISH)
        GTEST_SKIP() << "the test process's Windows speaks another language";
    EXPECT_EQ(ResolveLanguage(AutoLanguage), English);
    EXPECT_EQ(Utf8(UiTextIn(AutoLanguage, TextId::windowTitle)), "Settings - Scoreboard (TAB)");
}

}  // namespace

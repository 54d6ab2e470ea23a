/*
 * Looks up interface texts by language and id, and fills in their placeholders. The first lookup
 * builds one array per language, English laid down first and the language's own table over it, and
 * later lookups only index into it. Formatting takes the text from that array, narrows a plural
 * text to one form, then copies it through a bounded writer that swaps placeholders for values.
 * The key list supplies the names and says which texts are plural; its order must follow the enum,
 * because ids index it directly.
 */
#include "ui/strings/ui_text.h"

#include "core/settings.h"
#include "core/wide_chars.h"
#include "ui/strings/plural_rules.h"
#include "ui/strings/translations.h"

#include <initializer_list>

namespace {

// One row per key. The plural flag decides whether formatting splits the text at '|'; without it
// the bars would be written out as they stand.
struct TextKey {
    TextId id;
    const char* name;
    bool plural;
};

// In the order of TextId (a test holds them to it).
constexpr TextKey textKeys[] = {
    {TextId::serverFallback, "serverFallback", false},
    {TextId::findPlaceholder, "findPlaceholder", false},
    {TextId::playersOnline, "playersOnline", true},
    {TextId::playersLeft, "playersLeft", true},
    {TextId::matchesOfAll, "matchesOfAll", false},
    {TextId::noPlayerMatches, "noPlayerMatches", false},
    {TextId::noLeftPlayers, "noLeftPlayers", false},
    {TextId::columnId, "columnId", false},
    {TextId::columnName, "columnName", false},
    {TextId::columnScore, "columnScore", false},
    {TextId::columnPing, "columnPing", false},
    {TextId::columnLeft, "columnLeft", false},
    {TextId::frameRate, "frameRate", false},
    {TextId::frameRateUnknown, "frameRateUnknown", false},
    {TextId::menuCopyName, "menuCopyName", false},
    {TextId::menuCopyId, "menuCopyId", false},
    {TextId::menuAddFriend, "menuAddFriend", false},
    {TextId::menuRemoveFriend, "menuRemoveFriend", false},
    {TextId::menuSendClick, "menuSendClick", false},
    {TextId::menuPlayerId, "menuPlayerId", false},
    {TextId::toastCopied, "toastCopied", false},
    {TextId::toastNotCopied, "toastNotCopied", false},
    {TextId::toastFriendsFull, "toastFriendsFull", false},
    {TextId::toastNotAdded, "toastNotAdded", false},
    {TextId::toastSaved, "toastSaved", false},
    {TextId::toastNotSaved, "toastNotSaved", false},
    {TextId::toastReset, "toastReset", false},
    {TextId::windowTitle, "windowTitle", false},
    {TextId::sectionGeneral, "sectionGeneral", false},
    {TextId::sectionAppearance, "sectionAppearance", false},
    {TextId::modernTab, "modernTab", false},
    {TextId::showFps, "showFps", false},
    {TextId::sortOrder, "sortOrder", false},
    {TextId::sortById, "sortById", false},
    {TextId::sortByScore, "sortByScore", false},
    {TextId::sortByName, "sortByName", false},
    {TextId::sortByPing, "sortByPing", false},
    {TextId::playerColor, "playerColor", false},
    {TextId::colorDot, "colorDot", false},
    {TextId::colorText, "colorText", false},
    {TextId::colorNone, "colorNone", false},
    {TextId::friendsFirst, "friendsFirst", false},
    {TextId::readableColors, "readableColors", false},
    {TextId::visibleRows, "visibleRows", false},
    {TextId::tabScale, "tabScale", false},
    {TextId::opacity, "opacity", false},
    {TextId::language, "language", false},
    {TextId::resetToDefaults, "resetToDefaults", false},
    {TextId::closeWindow, "closeWindow", false},
    {TextId::windowFooter, "windowFooter", false},
    {TextId::percent, "percent", false},
    {TextId::railMods, "railMods", false},
    {TextId::railMoreSettings, "railMoreSettings", false},
    {TextId::railLowFps, "railLowFps", false},
    {TextId::tabOnline, "tabOnline", false},
    {TextId::tabLeft, "tabLeft", false},
    {TextId::agoJustNow, "agoJustNow", false},
    {TextId::agoMinutes, "agoMinutes", false},
    {TextId::playerJoined, "playerJoined", false},
    {TextId::playerLeft, "playerLeft", false},
    {TextId::friendsJoined, "friendsJoined", true},
    {TextId::friendsLeft, "friendsLeft", true},
    {TextId::friendAlerts, "friendAlerts", false},
};
// The array takes its size from its rows, so a key added to the enum without a row here stops the
// build.
static_assert(sizeof textKeys / sizeof textKeys[0] == textIdCount, "a name for every key");

// Runs at compile time. A matching count alone would let two swapped rows through, and each key
// would then get the other's name and plural flag.
constexpr bool KeysInOrder()
{
    for (int32_t i = 0; i < textIdCount; ++i)
        if (static_cast<int32_t>(textKeys[i].id) != i)
            return false;
    return true;
}
static_assert(KeysInOrder(), "the names in the order of the keys");

// Indexed by language value, so the order must follow the enum.
constexpr const wchar_t* languageNames[languageCount] = {
    L"English", L"Русский", L"Українська", L"Español", L"Português (Brasil)", L"Polski", L"Bahasa Indonesia",
    L"Türkçe",
};

// Every language's texts by key, English where a table lacks one: filled at the first lookup.
struct TextIndex {
    // False from static zero initialisation until the first lookup has filled every language.
    bool ready;
    const wchar_t* texts[languageCount][textIdCount];
};
TextIndex index;

const TextIndex& Index()
{
    if (!index.ready) {
        for (int32_t language = 0; language < languageCount; ++language) {
            // An empty string first, so that a key missing from the English table too yields ""
            // and not a null pointer.
            for (const wchar_t*& text : index.texts[language])
                text = L"";
            // The order matters: English after the language's own table would overwrite the
            // translations.
            FillTranslations(englishTexts, index.texts[language]);
            FillTranslations(TranslationsOf(static_cast<Language>(language)), index.texts[language]);
        }
        index.ready = true;
    }
    return index;
}

// The count enumerator is not a key: its value equals textIdCount, so it is refused along with
// negative values.
bool IsKnown(TextId id) { return static_cast<int32_t>(id) >= 0 && static_cast<int32_t>(id) < textIdCount; }

// A plural text's form for n: the n-th part between '|' (the last one when it has fewer).
const wchar_t* FindPluralForm(const wchar_t* text, int32_t form, int32_t& length)
{
    const wchar_t* start = text;
    // Each pass steps over one bar. For "a|b|c" and form 2, start ends at "c"; for "a|b" the
    // second pass meets the terminator and start stays at "b". So an English text standing in for
    // a Russian one still has a form for 5.
    for (int32_t part = 0; part < form; ++part) {
        const wchar_t* bar = start;
        while (*bar != L'\0' && *bar != L'|')
            ++bar;
        if (*bar == L'\0')
            break;
        start = bar + 1;
    }
    // The form is not terminated at its own end, so the caller must keep to this length: for "a|b"
    // and form 0 it is 1, with the bar next.
    length = 0;
    while (start[length] != L'\0' && start[length] != L'|')
        ++length;
    return start;
}

// Writes into out while whole characters fit; once one does not, nothing more.
struct Writer {
    wchar_t* out;
    int32_t size;
    int32_t length;
    bool full;

    void Put(const wchar_t* text, int32_t count)
    {
        for (int32_t i = 0; i < count && !full;) {
            int32_t step = WideCharLength(text + i);
            // A step of 0, or a character reaching past count, is taken as a single unit, so the
            // loop still advances and never reads beyond count.
            if (step == 0 || i + step > count)
                step = 1;
            // One unit stays free for the terminator. With size 4 and length 2, a two-unit
            // character would need 4 of the 3 usable units, so it is dropped whole.
            if (length + step > size - 1) {
                full = true;
                break;
            }
            for (int32_t k = 0; k < step; ++k)
                out[length++] = text[i + k];
            i += step;
        }
    }
    void PutNumber(int32_t n)
    {
        // The longest value, -2147483648, takes 11 units, which leaves one for a terminator.
        wchar_t digits[12];
        Put(digits, FormatWideNumber(n, digits, 12));
    }
};

bool StartsWith(const wchar_t* text, int32_t length, const wchar_t* word)
{
    int32_t i = 0;
    // The length is tested before the unit is read, so a match cannot run on into the next plural
    // form.
    for (; word[i] != L'\0'; ++i)
        if (i >= length || text[i] != word[i])
            return false;
    return true;
}

// One placeholder at `text`: its value written and the units it took, or 0 when it is none.
int32_t PutPlaceholder(Writer& writer, const wchar_t* text, int32_t length, const TextArgs& args)
{
    if (StartsWith(text, length, L"{n}")) {
        writer.PutNumber(args.n);
        return 3;
    }
    if (StartsWith(text, length, L"{m}")) {
        writer.PutNumber(args.m);
        return 3;
    }
    // All three names stand for the same args.text, so one text can carry only one distinct string
    // value.
    for (const wchar_t* name : {L"{name}", L"{query}", L"{version}"}) {
        if (StartsWith(text, length, name)) {
            if (args.text != nullptr)
                writer.Put(args.text, WideTextLength(args.text));
            // The name's length is returned even for a null value, so the placeholder vanishes
            // instead of being copied as it stands.
            return WideTextLength(name);
        }
    }
    return 0;
}

}  // namespace

const wchar_t* UiTextIn(Language language, TextId id)
{
    if (!IsKnown(id))
        return L"";
    const Language shown = ResolveLanguage(language);
    return Index().texts[shown][static_cast<int32_t>(id)];
}

const wchar_t* UiText(TextId id) { return UiTextIn(settings.language, id); }

void FormatUiTextIn(Language language, TextId id, const TextArgs& args, wchar_t* out, int32_t size)
{
    if (out == nullptr || size < 1)
        return;
    // Resolved once here, so that the text and the plural rule below go by the same language.
    const Language shown = ResolveLanguage(language);
    const wchar_t* text = UiTextIn(shown, id);
    int32_t length = WideTextLength(text);
    // args.n picks the form even if the chosen form has no {n} in it.
    if (IsPluralText(id))
        text = FindPluralForm(text, PluralFormOf(shown, args.n), length);
    Writer writer{out, size, 0, false};
    for (int32_t i = 0; i < length && !writer.full;) {
        // Only the text itself is searched for placeholders, not the values put in: a player name
        // containing "{n}" comes out unchanged. An unknown name in braces gives 0 and is copied
        // like other text.
        const int32_t taken = text[i] == L'{' ? PutPlaceholder(writer, text + i, length - i, args) : 0;
        if (taken > 0) {
            i += taken;
            continue;
        }
        int32_t step = WideCharLength(text + i);
        if (step == 0 || i + step > length)
            step = 1;
        writer.Put(text + i, step);
        i += step;
    }
    // The writer never goes past size - 1, so this index is inside the buffer; with size 1 the
    // result is "".
    out[writer.length] = L'\0';
}

void FormatUiText(TextId id, const TextArgs& args, wchar_t* out, int32_t size)
{
    FormatUiTextIn(settings.language, id, args, out, size);
}

const char* TextIdName(TextId id) { return IsKnown(id) ? textKeys[static_cast<int32_t>(id)].name : ""; }

bool IsPluralText(TextId id) { return IsKnown(id) && textKeys[static_cast<int32_t>(id)].plural; }

const wchar_t* LanguageName(Language language)
{
    return languageNames[ResolveLanguage(language)];
}

void FillTranslations(const TranslationTable& table, const wchar_t* (&texts)[textIdCount])
{
    for (int32_t i = 0; i < table.count; ++i) {
        const int32_t key = static_cast<int32_t>(table.texts[i].id);
        // Entries with an unknown key or a null text are skipped, which leaves the English text in
        // place. If a key occurs twice, the later entry wins. Only the pointer is stored, so the
        // table's strings must outlive the index.
        if (key >= 0 && key < textIdCount && table.texts[i].text != nullptr)
            texts[key] = table.texts[i].text;
    }
}

const TranslationTable& TranslationsOf(Language language)
{
    switch (language) {
    case Russian: return russianTexts;
    case Ukrainian: return ukrainianTexts;
    case Spanish: return spanishTexts;
    case BrazilianPortuguese: return portugueseTexts;
    case Polish: return polishTexts;
    case Indonesian: return indonesianTexts;
    case Turkish: return turkishTexts;
    // English has no case of its own and arrives here, as does a language added to the enum
    // without a case above.
    default: return englishTexts;
    }
}

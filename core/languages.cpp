/*
 * Converts language settings to and from their settings-file words and picks the language to show.
 * ParseLanguage and FormatLanguage scan the same table, so the order of its rows matters to both.
 * ResolveLanguage returns a real language unchanged and maps anything else from Windows, so its
 * result is never AutoLanguage.
 */
#include "core/languages.h"

#include <windows.h>

namespace {

struct LanguageWord {
    Language language;
    const char* word;
};

// The first word of each language is the one written back.
constexpr LanguageWord words[] = {
    {AutoLanguage, "auto"},        {English, "en"}, {Russian, "ru"}, {Ukrainian, "uk"},
    {Spanish, "es"},               {BrazilianPortuguese, "pt-BR"},   {BrazilianPortuguese, "pt"},
    {BrazilianPortuguese, "pt_BR"}, {Polish, "pl"},  {Indonesian, "id"}, {Turkish, "tr"},
};

struct WindowsLanguage {
    uint16_t primary;
    Language language;
};

constexpr WindowsLanguage windowsLanguages[] = {
    {LANG_RUSSIAN, Russian},        {LANG_UKRAINIAN, Ukrainian}, {LANG_SPANISH, Spanish},
    {LANG_PORTUGUESE, BrazilianPortuguese}, {LANG_POLISH, Polish}, {LANG_INDONESIAN, Indonesian},
    {LANG_TURKISH, Turkish},
};

bool IsLanguage(Language language) { return language >= English && language < languageCount; }

}  // namespace

Language ParseLanguage(const char* text)
{
    // Null text matches no row, so it ends as AutoLanguage like an unknown word.
    for (const LanguageWord& entry : words)
        if (text != nullptr && lstrcmpiA(text, entry.word) == 0)
            return entry.language;
    return AutoLanguage;
}

const char* FormatLanguage(Language language)
{
    for (const LanguageWord& entry : words)
        if (entry.language == language)
            return entry.word;
    // Relies on the "auto" row staying first in the table.
    return words[0].word;
}

Language LanguageOfWindowsLanguage(uint16_t languageId)
{
    // Sublanguages are dropped: 0x0416 (Brazil) and 0x0816 (Portugal) both have primary 0x16,
    // LANG_PORTUGUESE.
    for (const WindowsLanguage& entry : windowsLanguages)
        if (PRIMARYLANGID(languageId) == entry.primary)
            return entry.language;
    return English;
}

Language ResolveLanguage(Language setting)
{
    if (IsLanguage(setting))
        return setting;
    // The user-interface language does not change while the game runs.
    static const Language windows = LanguageOfWindowsLanguage(GetUserDefaultUILanguage());
    return windows;
}

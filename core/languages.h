// The languages the interface speaks, the settings file's words for them, and which one "auto"
// stands for on this machine: the Windows user-interface language's, English when the interface
// does not speak it.
#pragma once

#include <cstdint>

enum Language : int32_t {
    AutoLanguage = -1,  // as a setting only: the Windows user-interface language
    English = 0,
    Russian,
    Ukrainian,
    Spanish,
    BrazilianPortuguese,
    Polish,
    Indonesian,
    Turkish,
};
constexpr int32_t languageCount = 8;

// "auto", "en", "ru", "uk", "es", "pt-BR" (or "pt", "pt_BR"), "pl", "id" and "tr", ignoring case;
// anything else is AutoLanguage.
Language ParseLanguage(const char* text);
// The word the settings file stores for a setting: "auto" for AutoLanguage and anything unknown.
const char* FormatLanguage(Language language);

// The language of a Windows language identifier by its primary language (every Spanish and
// Portuguese one included); English for one the interface does not speak.
Language LanguageOfWindowsLanguage(uint16_t languageId);
// The language the interface speaks for a setting: the setting itself, or, for AutoLanguage (or a
// value out of range), the one of the Windows user-interface language (asked once per process).
Language ResolveLanguage(Language setting);

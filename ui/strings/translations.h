// The tables of texts, one per language (text_<language>.cpp): pairs of key and text, in any
// order. Each table is expected to hold every key once; the lookup (ui_text.h) takes English for a
// key a table lacks, and a test fails on it.
#pragma once

#include "core/languages.h"
#include "ui/strings/text_ids.h"

#include <cstdint>

struct Translation {
    TextId id;
    const wchar_t* text;
};

struct TranslationTable {
    const Translation* texts;
    int32_t count;
};

extern const TranslationTable englishTexts;
extern const TranslationTable russianTexts;
extern const TranslationTable ukrainianTexts;
extern const TranslationTable spanishTexts;
extern const TranslationTable portugueseTexts;
extern const TranslationTable polishTexts;
extern const TranslationTable indonesianTexts;
extern const TranslationTable turkishTexts;

// The table of a language; English for anything out of range.
const TranslationTable& TranslationsOf(Language language);

// Puts each text of the table at its key in `texts`, over what is there: the lookup fills a
// language's texts with English first, then with the language's own table.
void FillTranslations(const TranslationTable& table, const wchar_t* (&texts)[textIdCount]);

// The interface's words in the player's language: every text a surface shows (titles, labels,
// placeholders, menu items, toasts, settings and their values, the footers, the counts) is looked
// up here by its id, in the language of `settings.language` (core/languages.h). The texts live
// in one table per language in this folder, UTF-8 in the source and UTF-16 at run time (what
// the fonts draw). A text that a table lacks is the English one.
#pragma once

#include "core/languages.h"
#include "ui/strings/text_ids.h"

#include <cstdint>

// The text in the interface's language now (settings.language resolved), or in `language`.
const wchar_t* UiText(TextId id);
const wchar_t* UiTextIn(Language language, TextId id);

// What a text's placeholders stand for: {n} and {m} the numbers (and {n} picks a plural text's
// form), {name}, {query} and {version} the text. A placeholder without a value is left out.
struct TextArgs {
    int32_t n = 0;
    int32_t m = 0;
    const wchar_t* text = nullptr;
};
// The text with its placeholders filled, into out (size units, terminated; cut after a whole
// character when it is longer).
void FormatUiText(TextId id, const TextArgs& args, wchar_t* out, int32_t size);
void FormatUiTextIn(Language language, TextId id, const TextArgs& args, wchar_t* out, int32_t size);

// The key's name in the tables ("findPlaceholder"), for tests and their messages.
const char* TextIdName(TextId id);
// A plural text holds one form per plural form of its language (plural_rules.h), separated by '|'.
bool IsPluralText(TextId id);

// Each language by its own name: "English", "Русский", "Español"...
const wchar_t* LanguageName(Language language);

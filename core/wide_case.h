// Case folding of UTF-16 text by the system's own case mapping: what the find field compares
// player names and the query by, whatever code page they came in. Latin, Greek and Cyrillic fold
// through a table asked of the system once (CharLowerBuffW); other characters are asked one by
// one, and a surrogate pair is kept as it is.
#pragma once

#include <cstdint>

wchar_t FoldWideChar(wchar_t c);
// Folds `text` into out (size units, terminated), one unit for each: offsets into the folded text
// are offsets into the text. Returns the folded length.
int32_t FoldWideText(const wchar_t* text, wchar_t* out, int32_t size);

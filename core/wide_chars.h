// Characters of UTF-16 text, as the interface draws it: a character is a code point (a surrogate
// pair counts as one) with the combining marks that follow it, so that a cut, a step or a count
// never parts an accent from its letter or halves a pair.
#pragma once

#include <cstdint>

// The code units of the character at `text`: 0 at the end.
int32_t WideCharLength(const wchar_t* text);
// Where the character before unit `end` of `text` starts (0 when end is 0); `end` is a boundary.
int32_t PreviousWideChar(const wchar_t* text, int32_t end);
int32_t CountWideChars(const wchar_t* text);
int32_t WideTextLength(const wchar_t* text);
// `text` copied into out (size units, terminated), cut after the last whole character that fits.
void CopyWideText(wchar_t* out, int32_t size, const wchar_t* text);

// The decimal digits of n ('-' first when negative) into out (size units, terminated; nothing but
// the terminator when they do not fit). Returns the units written.
int32_t FormatWideNumber(int32_t n, wchar_t* out, int32_t size);

// Text between encodings: the ANSI code page the game's names come in, UTF-8 (what current editors
// save a settings file in) and UTF-16 (what the clipboard hands other programs). Every conversion
// names its code pages, so that one for CP_ACP is also tried for a named one.
#pragma once

#include <cstddef>
#include <cstdint>

// Whether the bytes are well-formed UTF-8: shortest forms only, no surrogate halves, nothing past
// U+10FFFF.
bool IsUtf8(const char* text, size_t length);
bool HasNonAsciiByte(const char* text, size_t length);

// `text` (length bytes) in code page `from` written out in code page `to` (CP_ACP, CP_UTF8 or
// another) into out, size bytes with the NUL. Returns the bytes written without the NUL, or -1
// when the text is not valid in `from`, a character has no form of its own in `to` (no '?' or
// look-alike stands in for it), or out is too small.
int32_t ConvertCodePage(uint32_t from, uint32_t to, const char* text, int32_t length, char* out, int32_t size);

// `text` in code page `from` as UTF-16 into out (count characters with the NUL); the characters
// written with the NUL, or 0 when it does not fit or is not valid in `from`.
int32_t WidenText(uint32_t from, const char* text, wchar_t* out, int32_t count);

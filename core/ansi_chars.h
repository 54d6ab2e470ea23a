// Characters of the system's ANSI code page, for text that is cut, stepped or counted: player
// names, the find query, the server's name. In an East Asian code page (932, 936, 949, 950) a
// character is one byte or a lead byte and its trail, and the trail may look like an ASCII letter
// or a backslash, so no byte may be judged on its own. The lead bytes are asked of the system once
// (GetCPInfo) and kept in a table.
#pragma once

#include <cstdint>

// Fills the table of lead bytes for `codePage` (0, CP_ACP: the system's ANSI code page, which the
// first use fills by itself); the text is widened in that code page too. For tests that step and
// widen text as another code page would.
void FillAnsiLeadBytes(uint32_t codePage);

struct AnsiLeadBytes {
    bool lead[256];
};
// The table, filled for the system's code page on first use. Loops over many names (the filter,
// the sort by name) take it once and step with the overload below.
const AnsiLeadBytes& GetAnsiLeadBytes();

// Whether the byte leads a double-byte character.
bool IsAnsiLeadByte(uint8_t c);
// The bytes of the character at `text`: 0 at the end, 2 for a lead byte and its trail, else 1 (a
// lead byte without a trail, cut off before the end, counts as one).
int32_t AnsiCharLength(const char* text);
inline int32_t AnsiCharLength(const AnsiLeadBytes& table, const char* text)
{
    if (text[0] == '\0')
        return 0;
    return table.lead[static_cast<uint8_t>(text[0])] && text[1] != '\0' ? 2 : 1;
}
// Where the character before byte `end` of `text` starts (0 when end is 0); `end` is a boundary.
int32_t PreviousAnsiChar(const char* text, int32_t end);
// The bytes of the longest start of `text` holding at most maxChars whole characters in at most
// maxBytes bytes: a double-byte character is never cut in half.
int32_t FitAnsiChars(const char* text, int32_t maxChars, int32_t maxBytes);
int32_t CountAnsiChars(const char* text);
// `text` copied into out (size bytes, terminated), cut after the last whole character that fits.
void CopyAnsiText(char* out, int32_t size, const char* text);

// `text` as UTF-16 in the code page the table is filled for, into out (count units, terminated):
// as many whole characters as fit. Every character of an ANSI code page is one unit, so a text of
// n characters needs n + 1. A byte the code page has no character for comes out as the system
// maps it. Returns the units written without the terminator. Text of ASCII only (most names) is
// widened here without asking the system.
int32_t WidenAnsiText(const char* text, wchar_t* out, int32_t count);
// The same for a name field of 32 bytes (a player's), as the refresh widens a thousand names: one
// of plain ASCII without asking the system (core/ascii_widening.h).
int32_t WidenAnsiName(const char (&name)[32], wchar_t (&out)[32]);

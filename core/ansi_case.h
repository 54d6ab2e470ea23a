// Case folding in the system's ANSI code page, by the system's own case mapping: what player
// names are compared and ordered by, so that Cyrillic names on a Windows-1251 system fold as
// Latin ones do. The byte table is asked of the system once (CharLowerBuffA); a double-byte
// character of an East Asian code page (core/ansi_chars.h) is kept as it is.
#pragma once

#include <cstdint>

// The lower-case form of a single-byte character of the ANSI code page.
uint8_t FoldAnsiByte(uint8_t c);
// Folds `text` into `out` (size bytes, terminated); a lead byte and its trail are copied as they
// are, and never one without the other. Returns the folded length.
int FoldAnsiText(const char* text, char* out, int size);

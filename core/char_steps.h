// Walking text by characters whatever a character is made of: the walks that every text of
// the plug-in needs, over a step that tells how many units the character at a place takes (0 at
// the end): the ANSI code page's (core/ansi_chars.h) and UTF-16's (core/wide_chars.h).
#pragma once

#include <cstdint>

// Where the character before unit `end` starts (0 when end is 0); `end` is a boundary. A unit
// that may be the second of a character looks like a first one, so only a walk from the start
// knows where the last character begins.
template <typename Char, typename Step>
int32_t StartOfCharBefore(const Char* text, int32_t end, Step step)
{
    int32_t start = 0;
    for (int32_t i = 0; i < end;) {
        start = i;
        const int32_t length = step(text + i);
        if (length == 0)
            break;
        i += length;
    }
    return start;
}

template <typename Char, typename Step>
int32_t CountChars(const Char* text, Step step)
{
    int32_t chars = 0;
    for (int32_t i = 0, length; (length = step(text + i)) > 0; i += length)
        ++chars;
    return chars;
}

// How many units the first whole characters take that fit in maxUnits, at most maxChars of them.
template <typename Char, typename Step>
int32_t FitChars(const Char* text, int32_t maxChars, int32_t maxUnits, Step step)
{
    int32_t units = 0;
    for (int32_t chars = 0; chars < maxChars; ++chars) {
        const int32_t length = step(text + units);
        if (length == 0 || units + length > maxUnits)
            break;
        units += length;
    }
    return units;
}

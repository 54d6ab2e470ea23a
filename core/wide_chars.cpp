/*
 * Measures, steps, counts and cuts UTF-16 text by whole characters. WideCharLength decides where a
 * character ends, and the stepping, counting and copying functions hand it to the helpers of
 * core/char_steps.h.
 */
#include "core/wide_chars.h"

#include "core/char_steps.h"

namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The combining blocks a Latin, Greek or Cyrillic text can carry after a letter.
bool IsCombiningMark(wchar_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

}  // namespace

int32_t WideCharLength(const wchar_t* text)
{
    if (text[0] == L'\0')
        return 0;
    // A lone surrogate counts as one unit, so a walk still advances; text[1] is readable because
    // text[0] is not the terminator.
    int32_t length = IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
    // The terminator is no mark, so this stops at the end; 'e', U+0301, 'x' gives 2.
    while (IsCombiningMark(text[length]))
        ++length;
    return length;
}

// Marks belong to the letter before them.
int32_t PreviousWideChar(const wchar_t* text, int32_t end)
{
    return StartOfCharBefore(text, end, [](const wchar_t* at) { return WideCharLength(at); });
}

int32_t CountWideChars(const wchar_t* text)
{
    return CountChars(text, [](const wchar_t* at) { return WideCharLength(at); });
}

int32_t WideTextLength(const wchar_t* text)
{
    int32_t length = 0;
    while (text[length] != L'\0')
        ++length;
    return length;
}

void CopyWideText(wchar_t* out, int32_t size, const wchar_t* text)
{
    if (size < 1)
        return;
    const int32_t kept = FitChars(text, INT32_MAX, size - 1, [](const wchar_t* at) { return WideCharLength(at); });
    for (int32_t i = 0; i < kept; ++i)
        out[i] = text[i];
    out[kept] = L'\0';
}

int32_t FormatWideNumber(int32_t n, wchar_t* out, int32_t size)
{
    if (size < 1)
        return 0;
    wchar_t digits[12];
    int32_t count = 0;
    // Unsigned negation also covers INT32_MIN, whose magnitude does not fit int32_t: it gives
    // 2147483648, eleven units with the sign.
    uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    // Digits are stored lowest first, so the sign goes last: -42 is held as 2, 4, '-' and copied
    // out reversed.
    if (n < 0)
        digits[count++] = L'-';
    if (count > size - 1) {
        out[0] = L'\0';
        return 0;
    }
    for (int32_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    out[count] = L'\0';
    return count;
}

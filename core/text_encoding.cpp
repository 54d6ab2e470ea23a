#include "core/text_encoding.h"

#include <windows.h>

namespace {

constexpr int32_t maxWideChars = 4096;  // the longest text converted: a line of friends' names

bool IsContinuation(uint8_t c, uint8_t low = 0x80, uint8_t high = 0xBF) { return c >= low && c <= high; }

// The bytes of the UTF-8 sequence at text[0..length), or 0 when it is not a well-formed one.
size_t Utf8SequenceLength(const uint8_t* text, size_t length)
{
    const uint8_t c = text[0];
    if (c < 0x80)
        return 1;
    if (c < 0xC2 || c > 0xF4)
        return 0;  // a continuation byte, an overlong two-byte lead, or past U+10FFFF
    const size_t size = c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (length < size)
        return 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    const uint8_t low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    const uint8_t high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    if (!IsContinuation(text[1], low, high))
        return 0;
    for (size_t i = 2; i < size; ++i)
        if (!IsContinuation(text[i]))
            return 0;
    return size;
}

}  // namespace

bool IsUtf8(const char* text, size_t length)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
    for (size_t i = 0; i < length;) {
        const size_t size = Utf8SequenceLength(bytes + i, length - i);
        if (size == 0)
            return false;
        i += size;
    }
    return true;
}

bool HasNonAsciiByte(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (static_cast<uint8_t>(text[i]) >= 0x80)
            return true;
    return false;
}

int32_t ConvertCodePage(uint32_t from, uint32_t to, const char* text, int32_t length, char* out, int32_t size)
{
    if (size < 1)
        return -1;
    out[0] = '\0';
    if (length == 0)
        return 0;
    if (length < 0 || length > maxWideChars)
        return -1;
    wchar_t wide[maxWideChars];
    const int wideLength = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, length, wide, maxWideChars);
    if (wideLength <= 0)
        return -1;
    // The system refuses both the flag and the question for UTF-8, whose forms cover everything.
    BOOL usedDefault = FALSE;
    const bool toUtf8 = to == CP_UTF8;
    const int written = WideCharToMultiByte(to, toUtf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, wideLength, out, size - 1,
                                            nullptr, toUtf8 ? nullptr : &usedDefault);
    if (written <= 0 || usedDefault) {
        out[0] = '\0';
        return -1;
    }
    out[written] = '\0';
    return written;
}

int32_t WidenText(uint32_t from, const char* text, wchar_t* out, int32_t count)
{
    if (count < 1)
        return 0;
    const int written = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text, -1, out, count);
    if (written <= 0)
        out[0] = L'\0';
    return written > 0 ? written : 0;
}

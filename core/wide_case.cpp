/*
 * Folds UTF-16 units to lower case, reading a table built on first use below tableSize and asking
 * the system singly beyond it, surrogates excepted.
 */
#include "core/wide_case.h"

#include <windows.h>

namespace {

constexpr int tableSize = 0x0600;  // Latin, its extensions, IPA, Greek, Cyrillic, Armenian

struct CaseFold {
    bool ready;
    wchar_t lower[tableSize];
};
CaseFold fold;

const CaseFold& Fold()
{
    if (!fold.ready) {
        // Each entry starts as its own index, so one in-place call yields the mapping: entry 65
        // ('A') becomes 97.
        for (int c = 0; c < tableSize; ++c)
            fold.lower[c] = static_cast<wchar_t>(c);
        CharLowerBuffW(fold.lower, tableSize);
        fold.ready = true;
    }
    return fold;
}

bool IsSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

wchar_t FoldWideChar(wchar_t c)
{
    if (c < tableSize)
        return Fold().lower[c];
    if (IsSurrogate(c))
        return c;
    wchar_t one[1] = {c};
    CharLowerBuffW(one, 1);
    return one[0];
}

int32_t FoldWideText(const wchar_t* text, wchar_t* out, int32_t size)
{
    if (size < 1)
        return 0;
    const CaseFold& f = Fold();
    int32_t length = 0;
    // One unit is held back for the terminator: with size 4, "ABCDE" gives "abc".
    for (; text[length] != L'\0' && length < size - 1; ++length) {
        const wchar_t c = text[length];
        out[length] = c < tableSize ? f.lower[c] : FoldWideChar(c);
    }
    out[length] = L'\0';
    return length;
}

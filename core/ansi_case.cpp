/*
 * Lowercases ANSI text through a 256-entry table, filled from Windows on first use and reused
 * afterwards.
 */
#include "core/ansi_case.h"

#include <windows.h>

namespace {

struct CaseFold {
    bool ready;
    uint8_t lower[256];
    bool leadByte[256];
};
CaseFold fold;

const CaseFold& Fold()
{
    if (fold.ready)
        return fold;
    for (int c = 0; c < 256; ++c) {
        fold.leadByte[c] = IsDBCSLeadByte(static_cast<BYTE>(c)) != 0;
        char one[1] = {static_cast<char>(c)};
        // A lead byte is only half a character, so it keeps its own value in the table.
        if (c != 0 && !fold.leadByte[c])
            CharLowerBuffA(one, 1);
        fold.lower[c] = static_cast<uint8_t>(one[0]);
    }
    fold.ready = true;
    return fold;
}

}  // namespace

uint8_t FoldAnsiByte(uint8_t c) { return Fold().lower[c]; }

bool IsAnsiLeadByte(uint8_t c) { return Fold().leadByte[c]; }

// The size must be at least 1, since the terminator is written even for empty text.
int FoldAnsiText(const char* text, char* out, int size)
{
    const CaseFold& f = Fold();
    int length = 0;
    for (int i = 0; text[i] != '\0' && length < size - 1; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        out[length++] = static_cast<char>(f.lower[c]);
        // The second byte of a double-byte character can equal a letter such as 0x41, and folding
        // it would change the character, so it is copied as it is.
        if (f.leadByte[c] && text[i + 1] != '\0' && length < size - 1)
            out[length++] = text[++i];
    }
    out[length] = '\0';
    return length;
}

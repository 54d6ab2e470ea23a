/*
 * Both functions fold through one 256-entry table, built on the first call of either. Text is
 * walked by character with the lead-byte table, so only single-byte characters are looked up.
 */
#include "core/ansi_case.h"

#include "core/ansi_chars.h"

#include <windows.h>

namespace {

struct CaseFold {
    bool ready;
    uint8_t lower[256];
};
CaseFold fold;

const CaseFold& Fold()
{
    if (fold.ready)
        return fold;
    for (int c = 0; c < 256; ++c) {
        char one[1] = {static_cast<char>(c)};
        // The system lowers a lone lead byte of its code page into something else entirely.
        if (c != 0 && IsDBCSLeadByte(static_cast<BYTE>(c)) == 0)
            CharLowerBuffA(one, 1);
        // Zero and lead bytes skip the system call and so map to themselves.
        fold.lower[c] = static_cast<uint8_t>(one[0]);
    }
    fold.ready = true;
    return fold;
}

}  // namespace

uint8_t FoldAnsiByte(uint8_t c) { return Fold().lower[c]; }

int FoldAnsiText(const char* text, char* out, int size)
{
    const CaseFold& f = Fold();
    const AnsiLeadBytes& table = GetAnsiLeadBytes();
    int length = 0;
    // The strict comparison keeps a byte for the terminator: with size 4 and two bytes written, a
    // double-byte character no longer fits and is dropped whole.
    for (int i = 0, step; (step = AnsiCharLength(table, text + i)) > 0 && length + step < size; i += step) {
        if (step == 2) {
            out[length++] = text[i];
            out[length++] = text[i + 1];
        } else {
            out[length++] = static_cast<char>(f.lower[static_cast<uint8_t>(text[i])]);
        }
    }
    out[length] = '\0';
    return length;
}

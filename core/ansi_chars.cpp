/*
 * Stepping, cutting, counting and widening all rest on one lead-byte table, filled on first use or
 * by an explicit call for another code page. The walks take the character length as their step,
 * and widening converts in the code page stored with the table, so cuts and conversion agree.
 */
#include "core/ansi_chars.h"

#include "core/ascii_widening.h"
#include "core/char_steps.h"

#include <windows.h>

#include <climits>
#include <cstring>

namespace {

struct LeadByteTable {
    bool filled;
    uint32_t codePage;  // what the table is filled for
    AnsiLeadBytes bytes;
};
LeadByteTable leadBytes;

}  // namespace

const AnsiLeadBytes& GetAnsiLeadBytes()
{
    if (!leadBytes.filled)
        FillAnsiLeadBytes(CP_ACP);
    return leadBytes.bytes;
}

void FillAnsiLeadBytes(uint32_t codePage)
{
    bool (&lead)[256] = leadBytes.bytes.lead;
    // A refill must not keep the lead bytes of the code page before it.
    std::memset(lead, 0, sizeof lead);
    CPINFO info;
    // For a single-byte code page, or when the query fails, the table stays all false and every
    // byte counts as one character.
    if (GetCPInfo(codePage, &info) && info.MaxCharSize > 1) {
        // Ranges as pairs of first and last byte, ended by a pair of zeros.
        for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2)
            for (int c = info.LeadByte[i]; c <= info.LeadByte[i + 1] && c < 256; ++c)
                lead[c] = true;
    }
    leadBytes.codePage = codePage;
    leadBytes.filled = true;
}

bool IsAnsiLeadByte(uint8_t c) { return GetAnsiLeadBytes().lead[c]; }

int32_t AnsiCharLength(const char* text) { return AnsiCharLength(GetAnsiLeadBytes(), text); }

// A trail byte may have any value a lead byte has.
int32_t PreviousAnsiChar(const char* text, int32_t end)
{
    return StartOfCharBefore(text, end, [](const char* at) { return AnsiCharLength(at); });
}

int32_t FitAnsiChars(const char* text, int32_t maxChars, int32_t maxBytes)
{
    return FitChars(text, maxChars, maxBytes, [](const char* at) { return AnsiCharLength(at); });
}

int32_t CountAnsiChars(const char* text)
{
    return CountChars(text, [](const char* at) { return AnsiCharLength(at); });
}

void CopyAnsiText(char* out, int32_t size, const char* text)
{
    if (size < 1)
        return;
    // One byte is held back for the terminator: with size 4, two double-byte characters are cut to
    // the first and the terminator goes to out[2].
    const int32_t length = FitAnsiChars(text, INT32_MAX, size - 1);
    std::memcpy(out, text, static_cast<size_t>(length));
    out[length] = '\0';
}

int32_t WidenAnsiText(const char* text, wchar_t* out, int32_t count)
{
    if (count < 1)
        return 0;
    int32_t i = 0;
    for (; i < count - 1; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (c == 0 || c >= 0x80)
            break;
        out[i] = static_cast<wchar_t>(c);
    }
    // Reached with the buffer full or the text ended, everything so far being ASCII; otherwise the
    // conversion below starts again from the first byte and overwrites these units.
    if (i == count - 1 || text[i] == '\0') {
        out[i] = L'\0';
        return i;
    }
    // Whole characters only: the trail of a double-byte one may lie past what fits.
    const int32_t bytes = FitAnsiChars(text, count - 1, INT32_MAX);
    const int written = MultiByteToWideChar(leadBytes.codePage, 0, text, bytes, out, count - 1);
    // Given an explicit byte count, the system call adds no terminator. A failed conversion
    // returns 0 and leaves an empty text.
    out[written > 0 ? written : 0] = L'\0';
    return written > 0 ? written : 0;
}

int32_t WidenAnsiName(const char (&name)[32], wchar_t (&out)[32])
{
    const int32_t ascii = WidenAsciiName(name, out);
    // A negative result means the quick path gave up, as on a byte above ASCII before the end.
    return ascii >= 0 ? ascii : WidenAnsiText(name, out, 32);
}

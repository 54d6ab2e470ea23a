/*
 * Scans the digits by hand into 64 bits, then clamps; out is untouched on false.
 */
#include "core/number_text.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool ParseLeadingInteger(const char* text, int& out)
{
    const char* p = text;
    while (IsSpace(*p))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    long long value = 0;
    // Past the int range, digits are skipped, not added, so value cannot overflow.
    for (; *p >= '0' && *p <= '9'; ++p)
        if (value <= 0x7FFFFFFFLL)
            value = value * 10 + (*p - '0');
    // "-2147483648" also lands here and stays exact.
    if (value > 0x7FFFFFFFLL)
        value = negative ? 0x80000000LL : 0x7FFFFFFFLL;
    out = static_cast<int>(negative ? -value : value);
    return true;
}

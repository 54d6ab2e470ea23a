/*
 * Turns a number into the index of its plural form, taking its magnitude first and then testing
 * its last digits where the language needs them. The two switches must agree: a form returned for
 * a language stays below its count.
 */
#include "ui/strings/plural_rules.h"

namespace {

// Slavic languages: 1 (but 11) / 2-4 (but 12-14) / the rest.
int32_t EastSlavicForm(uint32_t n)
{
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return 1;
    return 2;
}

int32_t PolishForm(uint32_t n)
{
    if (n == 1)
        return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return 1;
    return 2;
}

}  // namespace

int32_t PluralFormCount(Language language)
{
    switch (language) {
    case Russian:
    case Ukrainian:
    case Polish: return 3;
    case Indonesian:
    case Turkish: return 1;
    default: return 2;
    }
}

int32_t PluralFormOf(Language language, int32_t n)
{
    // Negating after the cast keeps the lowest int32_t defined: -2147483648 becomes 2147483648.
    const uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    switch (language) {
    case Russian:
    case Ukrainian: return EastSlavicForm(magnitude);
    case Polish: return PolishForm(magnitude);
    case Indonesian:
    case Turkish: return 0;
    default: return magnitude == 1 ? 0 : 1;
    }
}

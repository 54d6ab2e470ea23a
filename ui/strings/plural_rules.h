// Which form of a counted word a number takes in each language: English and Spanish have one form
// for 1 and another for the rest; Russian and Ukrainian one for 1, 21, 31 (not 11), one for 2-4,
// 22-24 (not 12-14) and one for the rest; Polish the same but only 1 takes the first; Brazilian
// Portuguese one for 1 and another for the rest (zero included); Indonesian and Turkish do not
// inflect a noun after a number.
#pragma once

#include "core/languages.h"

#include <cstdint>

// How many forms a plural text has in the language's table (1 to 3).
int32_t PluralFormCount(Language language);
// The form for n, 0 first; negative numbers take the form of their magnitude.
int32_t PluralFormOf(Language language, int32_t n);

// Whether a colour reads against the one behind it, by the contrast ratio of the Web Content
// Accessibility Guidelines (relative luminance of sRGB), and the least lightening that makes it
// read: what keeps a player's name legible whatever colour the server gave it.
#pragma once

#include <cstdint>

// Relative luminance of the colour's RGB (alpha ignored), from 0 (black) to 10^11 (white).
uint64_t ComputeRelativeLuminance(uint32_t color);
// (lighter + 0.05) / (darker + 0.05) of two colours' luminances: 1 (the same) to 21.
double ComputeContrastRatio(uint32_t a, uint32_t b);
// Contrast of at least 4.5:1, the guidelines' least for text of the rows' size and weight.
bool IsReadableOn(uint32_t color, uint32_t background);

// The colour when it reads on `background` (a dark one); otherwise the least lift that reads:
// first brighter in the same hue and saturation (every channel scaled alike, up to the brightest
// colour of that hue), and only when that is not enough, from there mixed with white, which keeps
// the hue too (it shrinks the channels' differences alike). The alpha is kept; the result is
// exact and the same on every machine (integer arithmetic). A background so light that even white
// does not read gives white.
uint32_t LightenUntilReadable(uint32_t color, uint32_t background);

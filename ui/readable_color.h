// Whether a colour reads against the one behind it, by the contrast ratio of the Web Content
// Accessibility Guidelines (relative luminance of sRGB), and the least lightening that makes it
// read: what keeps a player's name legible whatever colour the server gave it.
#pragma once

#include <cstdint>

// Relative luminance of the colour's RGB (alpha ignored), from 0 (black) to 10^11 (white).
uint64_t ComputeRelativeLuminance(uint32_t color);
// (lighter + 0.05) / (darker + 0.05) of two colours' luminances: 1 (the same) to 21.
double ComputeContrastRatio(uint32_t a, uint32_t b);
// Contrast of at least 3:1, the least for text as large as the panel's rows.
bool IsReadableOn(uint32_t color, uint32_t background);

// The colour when it reads on `background` (a dark one); otherwise the colour mixed with white
// just as far as it takes to read. Mixing with white keeps the hue (it shrinks the channels'
// differences alike) and the alpha; the result is exact and the same on every machine (integer
// arithmetic). A background so light that even white does not read gives white.
uint32_t LightenUntilReadable(uint32_t color, uint32_t background);

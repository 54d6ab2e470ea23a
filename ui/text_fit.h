// Making a text fit a width in a font, by one of two rules. What a text becomes for a font and a
// width is remembered (render/text_cache.h): a frame of the scoreboard fits the same names every
// frame, and measuring is a full layout by the font each time.
#pragma once

#include <d3dx9core.h>

enum class FitRule {
    // The text itself when it fits, else its longest prefix that fits with "..." after it (at
    // least one character is kept; when none fits, "..." alone, unmeasured). Nothing at all for a
    // width of 8 pixels or less. Player names, the server name. Cut between characters of the
    // ANSI code page, never inside a double-byte one (core/ansi_chars.h).
    ellipsis,
    // The text itself when it fits or has 3 characters or fewer; else characters go one at a time
    // from the end (a "..." of its own first), each shorter form measured with "..." appended; at
    // 3 characters it is shown bare. The rail's "More settings" summary.
    summary,
};

// Writes the fitted text into out (size bytes, terminated). Empty when the font or text is
// missing; a form the buffer cannot hold is cut by it, after its last whole character.
void FitText(ID3DXFont* font, const char* text, float maxWidth, FitRule rule, char* out, int size);

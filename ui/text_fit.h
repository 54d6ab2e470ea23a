// Making a text fit a width in a font, by one of two rules. What a text becomes for a font and a
// width is remembered (render/text_cache.h): a frame of the scoreboard fits the same names every
// frame, and measuring is a full layout by the font each time.
#pragma once

#include <d3dx9core.h>

#include <cstdint>

enum class FitRule {
    // The text itself when it fits, else its longest prefix that fits with "..." after it (at
    // least one character is kept; when none fits, "..." alone, unmeasured). Nothing at all for a
    // width of 8 pixels or less. Player names, the server name, every label. Cut between
    // characters, never inside one (core/wide_chars.h).
    ellipsis,
    // The text itself when it fits or has 3 characters or fewer; else characters go one at a time
    // from the end (a "..." of its own first), each shorter form measured with "..." appended; at
    // 3 characters it is shown bare. The rail's "More settings" summary.
    summary,
};

// Writes the fitted text into out (size units, terminated). Empty when the font or text is
// missing; a form the buffer cannot hold is cut by it, after its last whole character.
void FitText(ID3DXFont* font, const wchar_t* text, float maxWidth, FitRule rule, wchar_t* out, int size);

// Room for a fitted label: longer texts are cut by the buffer first (after a whole character).
constexpr int fittedLabelSize = 128;

// The one way a label is drawn on every surface: fitted by the ellipsis rule to its box, then
// drawn in the box (x, y, w, h) with the format flags of render/text.h (left, centred or right).
// The width fitted to is the box as it lands on whole pixels less one, for the ink a last glyph
// has past its advance: no glyph is drawn past the box, none is sliced by it.
void DrawFittedText(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color);
// The width DrawFittedText fits a text to in a box from x, w wide.
float FittedTextRoom(float x, float w);
// The same rule for a box given by its edges, as they land on whole pixels: trunc(right) -
// trunc(left) - 1.
float FittedTextRoomBetween(float left, float right);
// DrawFittedText for a box given by its four edges (each truncated on its own); a text fitted to
// nothing is not drawn.
void DrawFittedTextBetween(ID3DXFont* font, const wchar_t* text, float left, float top, float right, float bottom,
                           DWORD format, uint32_t color);

// What measuring text on one line gave, remembered while the font and the text stay the same:
// the width of a text, and the form of a text fitted to a width (ui/text_fit.h). A frame of the
// scoreboard fits the same names every frame; measuring is a full layout by the font each time.
// Fonts at a released font's address are new fonts: whoever releases one forgets everything.
#pragma once

#include <d3dx9core.h>

// Texts longer than this (in UTF-16 units) are never remembered (measured every time).
constexpr int maxCachedTextLength = 63;

bool FindCachedWidth(ID3DXFont* font, const wchar_t* text, float& width);
void RememberWidth(ID3DXFont* font, const wchar_t* text, float width);
// out receives the remembered fitted form (size units at most, terminated). `rule` tells apart the
// ways a text is fitted (ui/text_fit.h), so that one never answers for another.
bool FindCachedFit(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule, wchar_t* out, int size);
void RememberFit(ID3DXFont* font, const wchar_t* text, float maxWidth, int rule, const wchar_t* fitted);
void ForgetTextCache();

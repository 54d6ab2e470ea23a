// Single-line text with the D3DX fonts of render/fonts.h, in UTF-16 (the fonts' DrawTextW): the
// same characters on a system of any ANSI code page. Every operation does nothing (or answers 0 /
// an empty text) when its font is absent, so a missing font never stops a frame.
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

#include <cstdint>

// DrawTextW format flags used by the plug-in.
constexpr DWORD measureTextFormat = DT_CALCRECT | DT_SINGLELINE;                       // 0x420
constexpr DWORD leftTextFormat = DT_NOCLIP | DT_SINGLELINE | DT_VCENTER;               // 0x124
constexpr DWORD centredTextFormat = DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_CENTER;  // 0x125
constexpr DWORD rightTextFormat = DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_RIGHT;    // 0x126
constexpr DWORD clippedTextFormat = DT_SINGLELINE | DT_VCENTER;                         // 0x24

// Width in pixels of text on one line; 0 for no font or an empty text. Remembered per font and
// text (render/text_cache.h).
float MeasureTextWidth(ID3DXFont* font, const wchar_t* text);

// The same, measured every time: for the candidates of a fitting loop (ui/text_fit.h), which are
// not worth remembering (the loop's result is).
float MeasureTextWidthUncached(ID3DXFont* font, const wchar_t* text);

// Text vertically centred in the box, not clipped to it; the box edges truncate to whole pixels.
void DrawTextLeft(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, uint32_t color);
void DrawTextRight(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, uint32_t color);
// As DrawTextLeft with the caller's format flags; an empty text is passed on to the font.
void DrawTextInRect(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color);

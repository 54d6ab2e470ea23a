/*
 * Measures and draws single lines of text with D3DX fonts. The draw functions turn a float box
 * into whole pixels and hand the text to the draw batch, while measuring asks the font directly.
 * MeasureTextWidth looks in the text cache first and fills it after a miss.
 */
#include "render/text.h"

#include "render/draw_batch.h"
#include "render/single_precision.h"
#include "render/text_cache.h"

namespace {

// Each edge truncates on its own: right is trunc(x + w), not trunc(x) + trunc(w).
RECT TextBox(float x, float y, float w, float h)
{
    // RoundToSingle matters because truncation turns a tiny excess of precision into a whole
    // pixel: a sum held as 15.99999999 would give 15, but stored as a float it is 16. With x 10.6
    // and w 5.6 the right edge is 16.
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(RoundToSingle(x + w)),
                static_cast<LONG>(RoundToSingle(y + h))};
}

void DrawTextBox(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, DWORD format, uint32_t color)
{
    DrawBatchedText(font, text, TextBox(x, y, w, h), format, color);
}

}  // namespace

float MeasureTextWidthUncached(ID3DXFont* font, const wchar_t* text)
{
    if (font == nullptr || text == nullptr || text[0] == L'\0')
        return 0.0f;
    RECT box = {0, 0, 0, 0};
    // DT_CALCRECT only adjusts the box and draws nothing, so the null sprite and the zero colour
    // do not matter.
    font->DrawTextW(nullptr, text, -1, &box, measureTextFormat, 0);
    return static_cast<float>(box.right - box.left);
}

float MeasureTextWidth(ID3DXFont* font, const wchar_t* text)
{
    if (font == nullptr || text == nullptr || text[0] == L'\0')
        return 0.0f;
    float width = 0.0f;
    if (FindCachedWidth(font, text, width))
        return width;
    width = MeasureTextWidthUncached(font, text);
    RememberWidth(font, text, width);
    return width;
}

void DrawTextLeft(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, uint32_t color)
{
    if (font != nullptr && text != nullptr && text[0] != L'\0')
        DrawTextBox(font, text, x, y, w, h, leftTextFormat, color);
}

void DrawTextRight(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, uint32_t color)
{
    if (font != nullptr && text != nullptr && text[0] != L'\0')
        DrawTextBox(font, text, x, y, w, h, rightTextFormat, color);
}

void DrawTextInRect(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color)
{
    if (font != nullptr && text != nullptr)
        DrawTextBox(font, text, x, y, w, h, format, color);
}

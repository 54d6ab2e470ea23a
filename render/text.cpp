#include "render/text.h"

#include "render/draw_batch.h"
#include "render/single_precision.h"
#include "render/text_cache.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float minFitWidth = 8.0f;  // narrower boxes get no text at all
constexpr char ellipsis[] = "...";

// Each edge truncates on its own: right is trunc(x + w), not trunc(x) + trunc(w).
RECT TextBox(float x, float y, float w, float h)
{
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(RoundToSingle(x + w)),
                static_cast<LONG>(RoundToSingle(y + h))};
}

void DrawTextBox(ID3DXFont* font, const char* text, float x, float y, float w, float h, DWORD format, uint32_t color)
{
    DrawBatchedText(font, text, TextBox(x, y, w, h), format, color);
}

// The longest prefix that fits with "..." after it; measured, not remembered (only the result is).
void FitUncached(ID3DXFont* font, const char* text, float maxWidth, char* out, int size)
{
    std::snprintf(out, size, "%s", text);
    if (MeasureTextWidth(font, out) <= maxWidth)
        return;
    int length = static_cast<int>(std::strlen(out));
    if (length <= 1) {
        std::snprintf(out, size, "%s", ellipsis);
        return;
    }
    for (int keep = length - 1; keep >= 1; --keep) {
        if (keep + 4 >= size)
            continue;  // prefix and "..." would not fit the buffer
        std::memcpy(out + keep, ellipsis, sizeof ellipsis);
        if (MeasureTextWidthUncached(font, out) <= maxWidth)
            return;
    }
    std::snprintf(out, size, "%s", ellipsis);
}

}  // namespace

float MeasureTextWidthUncached(ID3DXFont* font, const char* text)
{
    if (font == nullptr || text == nullptr || text[0] == '\0')
        return 0.0f;
    RECT box = {0, 0, 0, 0};
    font->DrawTextA(nullptr, text, -1, &box, measureTextFormat, 0);
    return static_cast<float>(box.right - box.left);
}

float MeasureTextWidth(ID3DXFont* font, const char* text)
{
    if (font == nullptr || text == nullptr || text[0] == '\0')
        return 0.0f;
    float width = 0.0f;
    if (FindCachedWidth(font, text, width))
        return width;
    width = MeasureTextWidthUncached(font, text);
    RememberWidth(font, text, width);
    return width;
}

void FitTextToWidth(ID3DXFont* font, const char* text, float maxWidth, char* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    out[0] = '\0';
    if (font == nullptr || text == nullptr || text[0] == '\0' || maxWidth <= minFitWidth)
        return;
    // Only results that the buffer did not cut are remembered, so any buffer may reuse them.
    const bool roomy = std::strlen(text) + 4 < static_cast<size_t>(size);
    if (roomy && FindCachedFit(font, text, maxWidth, out, size))
        return;
    FitUncached(font, text, maxWidth, out, size);
    if (roomy)
        RememberFit(font, text, maxWidth, out);
}

void DrawTextLeft(ID3DXFont* font, const char* text, float x, float y, float w, float h, uint32_t color)
{
    if (font != nullptr && text != nullptr && text[0] != '\0')
        DrawTextBox(font, text, x, y, w, h, leftTextFormat, color);
}

void DrawTextRight(ID3DXFont* font, const char* text, float x, float y, float w, float h, uint32_t color)
{
    if (font != nullptr && text != nullptr && text[0] != '\0')
        DrawTextBox(font, text, x, y, w, h, rightTextFormat, color);
}

void DrawTextInRect(ID3DXFont* font, const char* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color)
{
    if (font != nullptr && text != nullptr)
        DrawTextBox(font, text, x, y, w, h, format, color);
}

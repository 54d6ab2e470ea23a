#include "ui/text_fit.h"

#include "core/wide_chars.h"
#include "render/draw_batch.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "render/text_cache.h"

namespace {

constexpr float minEllipsisWidth = 8.0f;  // narrower boxes get no name at all
constexpr int minSummaryLength = 3;
constexpr wchar_t ellipsis[] = L"...";
constexpr int ellipsisLength = 3;

void WriteEllipsis(wchar_t* out, int size) { CopyWideText(out, size, ellipsis); }

// The longest start of whole characters that fits with "..." after it; the candidates are
// measured, not remembered.
void FitWithEllipsis(ID3DXFont* font, const wchar_t* text, float maxWidth, wchar_t* out, int size)
{
    CopyWideText(out, size, text);
    if (MeasureTextWidth(font, out) <= maxWidth)
        return;
    const int length = WideTextLength(out);
    if (CountWideChars(out) <= 1) {
        WriteEllipsis(out, size);
        return;
    }
    // Only the units from `keep` on are written over, so the walk back over the start still
    // finds the same characters.
    for (int keep = PreviousWideChar(out, length); keep > 0; keep = PreviousWideChar(out, keep)) {
        if (keep + ellipsisLength + 1 >= size)
            continue;  // the start and "..." would not fit the buffer
        for (int i = 0; i <= ellipsisLength; ++i)
            out[keep + i] = ellipsis[i];
        if (MeasureTextWidthUncached(font, out) <= maxWidth)
            return;
    }
    WriteEllipsis(out, size);
}

// Characters from the end, each shorter form with "..." appended; three characters stay bare.
void FitAsSummary(ID3DXFont* font, const wchar_t* text, float maxWidth, wchar_t* out, int size)
{
    CopyWideText(out, size, text);
    int chars = CountWideChars(out);
    if (chars <= minSummaryLength || MeasureTextWidth(font, out) <= maxWidth)
        return;
    wchar_t kept[256];
    CopyWideText(kept, 256, out);
    int length = WideTextLength(kept);
    bool fits = false;
    while (chars > minSummaryLength && !fits) {
        length = PreviousWideChar(kept, length);
        kept[length] = L'\0';
        --chars;
        wchar_t shorter[256 + ellipsisLength];
        CopyWideText(shorter, 256, kept);
        for (int i = 0; i <= ellipsisLength; ++i)
            shorter[length + i] = ellipsis[i];
        CopyWideText(out, size, shorter);
        fits = MeasureTextWidthUncached(font, out) <= maxWidth;
    }
    if (!fits)
        CopyWideText(out, size, kept);  // three characters, without dots
}

}  // namespace

void FitText(ID3DXFont* font, const wchar_t* text, float maxWidth, FitRule rule, wchar_t* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    out[0] = L'\0';
    if (font == nullptr || text == nullptr || text[0] == L'\0')
        return;
    if (rule == FitRule::ellipsis && maxWidth <= minEllipsisWidth)
        return;
    // Only results that the buffer did not cut are remembered, so any buffer may reuse them.
    const bool roomy = WideTextLength(text) + ellipsisLength + 1 < size;
    const int ruleKey = static_cast<int>(rule);
    if (roomy && FindCachedFit(font, text, maxWidth, ruleKey, out, size))
        return;
    if (rule == FitRule::ellipsis)
        FitWithEllipsis(font, text, maxWidth, out, size);
    else
        FitAsSummary(font, text, maxWidth, out, size);
    if (roomy)
        RememberFit(font, text, maxWidth, ruleKey, out);
}

float FittedTextRoom(float x, float w) { return FittedTextRoomBetween(x, RoundToSingle(x + w)); }

float FittedTextRoomBetween(float left, float right)
{
    // The edges truncate on their own, as the text call's box does (render/text.h).
    const float leftPixel = static_cast<float>(static_cast<long>(RoundToSingle(left)));
    const float rightPixel = static_cast<float>(static_cast<long>(RoundToSingle(right)));
    return rightPixel - leftPixel - 1.0f;
}

void DrawFittedText(ID3DXFont* font, const wchar_t* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color)
{
    if (font == nullptr || text == nullptr || text[0] == L'\0')
        return;
    wchar_t fitted[fittedLabelSize];
    FitText(font, text, FittedTextRoom(x, w), FitRule::ellipsis, fitted, fittedLabelSize);
    DrawTextInRect(font, fitted, x, y, w, h, format, color);
}

void DrawFittedTextBetween(ID3DXFont* font, const wchar_t* text, float left, float top, float right, float bottom,
                           DWORD format, uint32_t color)
{
    if (font == nullptr || text == nullptr)
        return;
    const RECT box = {static_cast<LONG>(RoundToSingle(left)), static_cast<LONG>(RoundToSingle(top)),
                      static_cast<LONG>(RoundToSingle(right)), static_cast<LONG>(RoundToSingle(bottom))};
    wchar_t fitted[fittedLabelSize];
    FitText(font, text, FittedTextRoomBetween(left, right), FitRule::ellipsis, fitted, fittedLabelSize);
    if (fitted[0] != L'\0')
        DrawBatchedText(font, fitted, box, format, color);
}

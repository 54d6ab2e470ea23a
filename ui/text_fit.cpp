#include "ui/text_fit.h"

#include "core/ansi_chars.h"
#include "render/text.h"
#include "render/single_precision.h"
#include "render/text_cache.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr float minEllipsisWidth = 8.0f;  // narrower boxes get no name at all
constexpr int minSummaryLength = 3;
constexpr char ellipsis[] = "...";

// The longest start of whole characters that fits with "..." after it; the candidates are
// measured, not remembered.
void FitWithEllipsis(ID3DXFont* font, const char* text, float maxWidth, char* out, int size)
{
    CopyAnsiText(out, size, text);
    if (MeasureTextWidth(font, out) <= maxWidth)
        return;
    const int length = static_cast<int>(std::strlen(out));
    if (CountAnsiChars(out) <= 1) {
        std::snprintf(out, size, "%s", ellipsis);
        return;
    }
    // Only the bytes from `keep` on are written over, so the walk back over the start still
    // finds the same characters.
    for (int keep = PreviousAnsiChar(out, length); keep > 0; keep = PreviousAnsiChar(out, keep)) {
        if (keep + 4 >= size)
            continue;  // the start and "..." would not fit the buffer
        std::memcpy(out + keep, ellipsis, sizeof ellipsis);
        if (MeasureTextWidthUncached(font, out) <= maxWidth)
            return;
    }
    std::snprintf(out, size, "%s", ellipsis);
}

// Characters from the end, each shorter form with "..." appended; three characters stay bare.
void FitAsSummary(ID3DXFont* font, const char* text, float maxWidth, char* out, int size)
{
    CopyAnsiText(out, size, text);
    int chars = CountAnsiChars(out);
    if (chars <= minSummaryLength || MeasureTextWidth(font, out) <= maxWidth)
        return;
    char kept[256];
    CopyAnsiText(kept, sizeof kept, out);
    int length = static_cast<int>(std::strlen(kept));
    bool fits = false;
    while (chars > minSummaryLength && !fits) {
        length = PreviousAnsiChar(kept, length);
        kept[length] = '\0';
        --chars;
        char shorter[sizeof kept + sizeof ellipsis];
        std::snprintf(shorter, sizeof shorter, "%s%s", kept, ellipsis);
        CopyAnsiText(out, size, shorter);
        fits = MeasureTextWidthUncached(font, out) <= maxWidth;
    }
    if (!fits)
        CopyAnsiText(out, size, kept);  // three characters, without dots
}

}  // namespace

void FitText(ID3DXFont* font, const char* text, float maxWidth, FitRule rule, char* out, int size)
{
    if (out == nullptr || size < 1)
        return;
    out[0] = '\0';
    if (font == nullptr || text == nullptr || text[0] == '\0')
        return;
    if (rule == FitRule::ellipsis && maxWidth <= minEllipsisWidth)
        return;
    // Only results that the buffer did not cut are remembered, so any buffer may reuse them.
    const bool roomy = std::strlen(text) + 4 < static_cast<size_t>(size);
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

float FittedTextRoom(float x, float w)
{
    // The edges truncate on their own, as the text call's box does (render/text.h).
    const float left = static_cast<float>(static_cast<long>(x));
    const float right = static_cast<float>(static_cast<long>(RoundToSingle(x + w)));
    return right - left - 1.0f;
}

void DrawFittedText(ID3DXFont* font, const char* text, float x, float y, float w, float h, DWORD format,
                    uint32_t color)
{
    if (font == nullptr || text == nullptr || text[0] == '\0')
        return;
    char fitted[fittedLabelSize];
    FitText(font, text, FittedTextRoom(x, w), FitRule::ellipsis, fitted, sizeof fitted);
    DrawTextInRect(font, fitted, x, y, w, h, format, color);
}

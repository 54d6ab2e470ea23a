// Readable names: the contrast ratio as the Web Content Accessibility Guidelines define it,
// worked out here on its own in floating point, and the least lightening that reaches 3:1 on
// the panel's rows while keeping the colour's hue and alpha.
#include "ui/palette.h"
#include "ui/readable_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

double LinearLight(uint32_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t color)
{
    return 0.2126 * LinearLight(color >> 16 & 0xFF) + 0.7152 * LinearLight(color >> 8 & 0xFF) +
           0.0722 * LinearLight(color & 0xFF);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Hue in degrees, -1 for a grey.
double Hue(uint32_t color)
{
    const double r = (color >> 16 & 0xFF) / 255.0, g = (color >> 8 & 0xFF) / 255.0, b = (color & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), chroma = high - low;
    if (chroma == 0)
        return -1;
    double hue = high == r ? std::fmod((g - b) / chroma, 6.0) : high == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

std::string Hex(uint32_t color)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", color);
    return text;
}

TEST(ContrastRatio, AsTheGuidelinesDefineIt)
{
    EXPECT_NEAR(ComputeContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 1e-6);
    EXPECT_NEAR(ComputeContrastRatio(0xFFFFFFFF, 0xFF000000), 21.0, 1e-6) << "either way round";
    EXPECT_NEAR(ComputeContrastRatio(0x00123456, 0xFF123456), 1.0, 1e-9) << "alpha is no part of it";
    for (uint32_t color : {0xFF777777u, 0xFF3366CCu, 0xFFFF0000u, 0xFF1A1A40u, 0xFF636363u})
        EXPECT_NEAR(ComputeContrastRatio(color, palette::selectedFill), Contrast(color, palette::selectedFill), 1e-5)
            << Hex(color);
}

// Against the fills a name sits on: the picked row's (the lighter one) and the table's.
TEST(ReadableColor, LightenedJustToThreeToOneKeepingHueAndAlpha)
{
    struct Case {
        uint32_t color;
        uint32_t background;
        uint32_t expected;  // the least lightening that reads, or the colour as it is
    };
    const uint32_t row = palette::selectedFill, table = palette::boxFill;
    const Case cases[] = {
        {0xFF000000, row, 0xFF636363},    // black: to the least grey that reads
        {0xFF000080, row, 0xFF5A5AAD},    // dark blue
        {0xFF800000, row, 0xFFA24545},    // dark red
        {0xFF402010, row, 0xFF755E53},    // dark brown: a hue between the channels
        {0xFF0000FF, row, 0xFF4343FF},    // pure blue: too dark on its own
        {0x80000080, row, 0x805A5AAD},    // the alpha kept
        {0xFF626262, row, 0xFF636363},    // one step below the threshold: one step up
        {0xFF636363, row, 0xFF636363},    // the least grey at 3:1 (3.02): as it is
        {0xFF3366CC, row, 0xFF3366CC},    // readable already (3.38)
        {0xFF20C040, row, 0xFF20C040},
        {0xFFE6E8EF, row, 0xFFE6E8EF},
        {0xFFFFFFFF, row, 0xFFFFFFFF},
        {0xFF000000, table, 0xFF5C5C5C},  // on the darker table a little less is enough
        {0xFF800000, table, 0xFF9D3A3A},
        {0xFF5C5C5C, table, 0xFF5C5C5C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.color) + " on " + Hex(c.background));
        const uint32_t readable = LightenUntilReadable(c.color, c.background);
        EXPECT_EQ(Hex(readable), Hex(c.expected));
        EXPECT_GE(Contrast(readable, c.background), 3.0);
        EXPECT_TRUE(IsReadableOn(readable, c.background));
        EXPECT_EQ(readable >> 24, c.color >> 24) << "alpha";
        if (readable != c.color) {
            EXPECT_LT(Contrast(readable, c.background), 3.05) << "lightened no further than it takes";
            EXPECT_FALSE(IsReadableOn(c.color, c.background));
            if (Hue(c.color) >= 0) {
                EXPECT_NEAR(Hue(readable), Hue(c.color), 1.0) << "the hue, to the rounding of the channels";
            }
        }
    }
}

// Every grey on the picked row's fill: those that read stay, the others all become the first
// that reads; lightening never goes down, and never stops short.
TEST(ReadableColor, EveryGreyOnTheRowComesOutAtOrAboveTheThreshold)
{
    const uint32_t row = palette::selectedFill;
    for (uint32_t level = 0; level < 256; ++level) {
        const uint32_t grey = 0xFF000000u | level << 16 | level << 8 | level;
        const uint32_t readable = LightenUntilReadable(grey, row);
        EXPECT_EQ(readable, level >= 0x63 ? grey : 0xFF636363u) << level;
    }
}

// A background so light that not even white reads on it: white, the most lightening can do.
TEST(ReadableColor, OnALightBackgroundWhiteIsTheLimit)
{
    EXPECT_EQ(LightenUntilReadable(0xFFDDDDDD, 0xFFCCCCCC), 0xFFFFFFFFu);
}

}  // namespace

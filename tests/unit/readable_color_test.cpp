// Readable names: the contrast ratio as the Web Content Accessibility Guidelines define it,
// worked out here on its own in floating point, and the least lift that reaches 4.5:1 on the
// panel's rows while keeping the colour's hue and alpha.
#include "ui/palette.h"
#include "ui/readable_color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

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

// Server colours against every fill a name sits on: the picked row's (the lighter one) and the
// table's. Each comes out at 4.5:1 at least, no further than it takes, in its own hue: first
// brighter in its hue and saturation (a dark red becomes red), paler only where that is not
// enough (pure blue, black).
TEST(ReadableColor, LiftedJustToFourAndAHalfToOneKeepingHueAndAlpha)
{
    struct Case {
        uint32_t color;
        uint32_t onRow, onTable;  // the least lift that reads, or the colour as it is
    };
    const Case cases[] = {
        {0xFF0000FF, 0xFF6C6CFF, 0xFF6161FF},  // pure blue: blue at full, then paler
        {0xFF000000, 0xFF7F7F7F, 0xFF777777},  // black: to the least grey that reads
        {0xFF800000, 0xFFFE0000, 0xFFEF0000},  // dark red: brighter red, no pink
        {0xFF8B0000, 0xFFFE0000, 0xFFEF0000},
        {0xFF404040, 0xFF7F7F7F, 0xFF777777},  // a dark grey
        {0xFF808080, 0xFF808080, 0xFF808080},  // a grey that reads (4.6)
        {0xFF000080, 0xFF6C6CFF, 0xFF6161FF},  // navy
        {0xFF1A1A40, 0xFF6C6CFF, 0xFF6464F5},  // the generated players' dark blue
        {0xFF006400, 0xFF009400, 0xFF008B00},  // dark green
        {0xFF4B0082, 0xFFB147FF, 0xFFAA36FF},  // indigo
        {0xFF402010, 0xFFC66332, 0xFFB95D2E},  // dark brown: a hue between the channels
        {0xFF8B4513, 0xFFC7631B, 0xFFBA5D1A},
        {0xFF3366CC, 0xFF3D79F2, 0xFF3972E3},  // 3.4:1, enough before, short of 4.5
        {0x80000080, 0x806C6CFF, 0x806161FF},  // the alpha kept
        {0xFFFF0000, 0xFFFF0000, 0xFFFF0000},  // reads as it is
        {0xFF20C040, 0xFF20C040, 0xFF20C040},
        {0xFFE6E8EF, 0xFFE6E8EF, 0xFFE6E8EF},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        for (const auto& [background, expected] : {std::pair{palette::selectedFill, c.onRow},
                                                   std::pair{palette::boxFill, c.onTable}}) {
            SCOPED_TRACE(Hex(c.color) + " on " + Hex(background));
            const uint32_t readable = LightenUntilReadable(c.color, background);
            EXPECT_EQ(Hex(readable), Hex(expected));
            EXPECT_GE(Contrast(readable, background), 4.5);
            EXPECT_TRUE(IsReadableOn(readable, background));
            EXPECT_EQ(readable >> 24, c.color >> 24) << "alpha";
            if (readable == c.color)
                continue;
            EXPECT_LT(Contrast(readable, background), 4.56) << "lifted no further than it takes";
            EXPECT_FALSE(IsReadableOn(c.color, background));
            if (Hue(c.color) >= 0) {
                EXPECT_NEAR(Hue(readable), Hue(c.color), 1.5) << "the hue, to the rounding of the channels";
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
        EXPECT_EQ(readable, level >= 0x7F ? grey : 0xFF7F7F7Fu) << level;
    }
}

// A background so light that not even white reads on it: white, the most lightening can do.
TEST(ReadableColor, OnALightBackgroundWhiteIsTheLimit)
{
    EXPECT_EQ(LightenUntilReadable(0xFFDDDDDD, 0xFFCCCCCC), 0xFFFFFFFFu);
}

}  // namespace

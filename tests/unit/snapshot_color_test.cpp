/*
 * Checks the conversion of client RGBA colours to opaque ARGB against a table of expected values,
 * including the default for 0 and the lifting of dark colours.
 */
#include "scoreboard/player_color.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    uint32_t client;   // RGBA, as the client's colour methods return it
    uint32_t display;  // ARGB
    const char* why;
};

TEST(ToDisplayColor, ConvertsClientRgbaToOpaqueArgb)
{
    // Green 0x7A is 122, and 122 * 0.587 = 71.614 is cut to 71. The missing 72 - 71 = 1 is added
    // to each channel, which gives 01 7B 01.
    const ColorCase cases[] = {
        {0x00000000, 0xFFE6E8EF, "no colour set: the default row colour"},
        {0x000000FF, 0xFF484848, "black: luminance 0, each channel lifted by 72"},
        {0xFF0000FF, 0xFFFF0000, "red: luminance 76, not lifted"},
        {0xFF000000, 0xFFFF0000, "the client's alpha byte is dropped, the result is opaque"},
        {0x00FF00AA, 0xFF00FF00, "green lands in the middle byte"},
        {0x0000FFFF, 0xFF2B2BFF, "blue: luminance 29, lifted by 43, blue capped at 255"},
        {0x007A00FF, 0xFF017B01, "luminance 71.614 is 71 in integer arithmetic: lifted by 1"},
        {0x007B00FF, 0xFF007B00, "luminance 72: not lifted"},
        {0x80C0E0FF, 0xFF80C0E0, "channels keep their order"},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ToDisplayColor(c.client), c.display) << c.why << std::hex << " 0x" << c.client;
}

}  // namespace

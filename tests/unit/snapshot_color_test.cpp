/*
 * Checks the colour conversion with a table of client words and the display words they must
 * become: the client's top three bytes move down by one and 0xFF takes the top byte.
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
    // 0x1A1A40FF becomes 0x1A1A40 with 0xFF in front. A word that is zero throughout gives the
    // default colour, while 0x000000FF counts as a real black.
    const ColorCase cases[] = {
        {0x00000000, 0xFFE6E8EF, "no colour set: the default row colour"},
        {0x000000FF, 0xFF000000, "black stays black: the rows' marks make a name read, not this"},
        {0xFF0000FF, 0xFFFF0000, "red"},
        {0xFF000000, 0xFFFF0000, "the client's alpha byte is dropped, the result is opaque"},
        {0x00FF00AA, 0xFF00FF00, "green lands in the middle byte"},
        {0x0000FFFF, 0xFF0000FF, "pure blue as the server gave it"},
        {0x1A1A40FF, 0xFF1A1A40, "a dark blue as well"},
        {0x007A00FF, 0xFF007A00, "a dark green"},
        {0x80C0E0FF, 0xFF80C0E0, "channels keep their order"},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ToDisplayColor(c.client), c.display) << c.why << std::hex << " 0x" << c.client;
}

}  // namespace

#include "scoreboard/player_color.h"

#include "ui/palette.h"

namespace {

constexpr uint32_t minLuminance = 72;  // below this a name is lost on the panel background

uint32_t LiftChannel(uint32_t channel, uint32_t lift) { return channel + lift > 255 ? 255 : channel + lift; }

}  // namespace

uint32_t ToDisplayColor(uint32_t clientColor)
{
    if (clientColor == 0)
        return palette::nameText;  // the row colour of a player without one
    uint32_t red = clientColor >> 24;
    uint32_t green = (clientColor >> 16) & 0xFF;
    uint32_t blue = (clientColor >> 8) & 0xFF;
    uint32_t luminance = (299 * red + 587 * green + 114 * blue) / 1000;
    if (luminance < minLuminance) {
        uint32_t lift = minLuminance - luminance;
        red = LiftChannel(red, lift);
        green = LiftChannel(green, lift);
        blue = LiftChannel(blue, lift);
    }
    // The client's alpha is dropped: the panel fades rows itself.
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

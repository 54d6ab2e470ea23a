#include "scoreboard/player_color.h"

#include "ui/palette.h"

uint32_t ToDisplayColor(uint32_t clientColor)
{
    if (clientColor == 0)
        return palette::nameText;  // the row colour of a player without one
    // RGBA to RGB as the server gave it; the client's alpha is dropped: the panel fades rows
    // itself. Making a name read is the rows' marks' business ("Readable Colors"), done once.
    return 0xFF000000u | clientColor >> 8;
}

// Where the integration tests look for the scoreboard panel in a screenshot of the simulated game.
#pragma once

#include "scoreboard/panel_layout.h"

#include <cstdint>

// A point of the panel's own background: inside its left edge, clear of the table and the texts.
struct PixelPoint {
    int x, y;
};
inline PixelPoint PanelBodyPoint(const PanelLayout& l)
{
    return {static_cast<int>(l.x + 6.0f), static_cast<int>(l.y + l.height / 2.0f)};
}

// The panel's dark background over the game's picture (0xRRGGBB).
inline bool IsPanelDark(uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) < 0x28 && (rgb >> 8 & 0xFF) < 0x28 && (rgb & 0xFF) < 0x30;
}

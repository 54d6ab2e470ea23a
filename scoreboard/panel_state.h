// Panel state shared with the window procedures and the interaction code.
#pragma once

#include <cstdint>

struct PanelRectangle {
    float left, top, width, height;  // client pixels, updated by every panel draw
};

extern PanelRectangle PanelRect;
extern int32_t scrollTop;   // index of the first visible row
extern int32_t selectedId;  // highlighted player id, -999 for none

constexpr int32_t noPlayerId = -999;

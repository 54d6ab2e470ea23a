// Holding the panel: find mode and the player menu each keep the panel shown whatever the client's
// list does, with the client's cursor shown and the player's controls frozen, as the settings
// window does. Either may hold it alone or both at once; the first to take it shows the cursor and
// freezes the controls, the last to let go gives them back.
#pragma once

#include <cstdint>

enum PanelHolder : uint8_t {
    findHolder = 1,
    menuHolder = 2,
};

struct PanelHold {
    uint8_t holders = 0;  // PanelHolder bits
};

void HoldPanel(PanelHold& hold, PanelHolder holder);
void ReleasePanel(PanelHold& hold, PanelHolder holder);
bool IsPanelHeld(const PanelHold& hold);

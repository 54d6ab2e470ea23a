// The replacement for the client's TAB list: one dark rounded panel with a header (server name,
// player count), the table of players, a scroll bar and an optional frame-rate footer. Drawn in
// the frame hook's overlay pass while the list is requested.
#pragma once

#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>


// One frame of the panel at tick `now`: the wheel and the left button of `input` scroll the list
// and pick a player (a double click sends the click-player request and closes the client's list).
void DrawScoreboardPanel(IDirect3DDevice9* device, const FrameInput& input, uint32_t now);

// Forgets what belongs to one opening of the list (the picked player, the click in progress):
// every frame in which the list is hidden.
void ForgetPanelOpening();

// The panel background: opacity x fade as alpha over the dark base colour.
uint32_t PanelBackgroundColor(float opacity, float fade);
// Good, fair and bad ping colours.
uint32_t PingColor(int32_t ping);

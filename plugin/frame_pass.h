// The plug-in's part of every rendered frame, after the game's own: the list kept fresh while it
// is wanted, the frame's input taken, and the surface shown drawn in one overlay pass.
#pragma once

#include "plugin/shown_surface.h"
#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>

// The frame hook's callback.
void RunPluginFrame();

// What the pass draws for the surface shown at tick `now`: the settings window, or else the panel
// (when shown) and the toast. Exposed for the benchmark's pass drawn piece by piece.
void DrawOverlay(IDirect3DDevice9* device, Surface surface, const FrameInput& input, uint32_t now);

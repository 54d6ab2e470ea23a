// The overlay render pass: everything the plug-in draws in a frame, between a capture and a
// restore of the game's whole device state, drawn as one batch (render/draw_batch.h).
#pragma once

#include <d3d9.h>

// The pass-wide states: no shaders, no depth, stencil, fog, lighting or culling, straight alpha
// blending, all four colour channels written, texture stage 1 off.
void ApplyOverlayRenderStates(IDirect3DDevice9* device);

// What a pass draws, with the caller's context.
using OverlayDrawFn = void (*)(IDirect3DDevice9* device, const void* context);

// Captures the device state (a D3DSBT_ALL block, created on the first pass and reused), applies
// the overlay states, opens a draw batch, draws, ends the batch, then restores the viewport and
// the captured state. False, and nothing drawn, when no state block can be had.
bool RunOverlayPass(IDirect3DDevice9* device, OverlayDrawFn draw, const void* context);

// Releases the state block (before a device reset); the next pass creates it again.
void ReleaseOverlayStateBlock();
// The state block the passes capture into; null before the first pass and after a release.
const IDirect3DStateBlock9* OverlayStateBlock();

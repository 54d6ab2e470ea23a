// The overlay render pass: everything the plug-in draws in a frame, between a capture and a
// restore of the game's whole device state.
#pragma once

#include <d3d9.h>

// D3DSBT_ALL block, created on the first pass and reused; null after a release.
extern IDirect3DStateBlock9* overlayStateBlock;

// The pass-wide states: no shaders, no depth, stencil, fog, lighting or culling, straight alpha
// blending, all four colour channels written, texture stage 1 off.
void ApplyOverlayRenderStates(IDirect3DDevice9* device);

// What the pass draws: the settings window (settingsOpen) or else the scoreboard panel (showing)
// and the toast, each call guarded.
void DrawOverlay(IDirect3DDevice9* device, bool settingsOpen, bool showing);

// Captures the device state, applies the overlay states, draws the settings window
// (settingsOpen) or else the scoreboard panel (showing) and the toast, then restores the
// viewport and the captured state. False, and nothing drawn, when no state block can be had.
bool RunOverlayPass(IDirect3DDevice9* device, bool settingsOpen, bool showing);

// Releases the state block, the text sprite and both font sets: what must be gone before the device is reset.
// Each is created again on the next frame that draws.
void ReleaseOverlayDeviceObjects();

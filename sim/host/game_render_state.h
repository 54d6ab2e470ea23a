// The device state the game leaves set around its per-frame routine: a few render states, a
// texture stage state and the viewport at values of its own. Whatever runs inside the routine
// (the plug-ins' overlay) must hand the device back as it found it; a difference is recorded
// (`device_state_changed`).
#pragma once

#include <d3d9.h>

// Sets the game's values, keeping the host's own for RestoreHostRenderState.
void ApplyGameRenderState(IDirect3DDevice9* device);
// Compares the device with the game's values and records each difference.
void RecordChangedRenderState(IDirect3DDevice9* device);
// Puts back what the host had set before ApplyGameRenderState.
void RestoreHostRenderState(IDirect3DDevice9* device);

// What the game itself draws each frame: a recognisable street scene with a small status line,
// and the mouse pointer while the client shows it.
#pragma once

#include <d3d9.h>

#include <cstdint>

void DrawBackdrop(IDirect3DDevice9* device, int64_t frame, const char* status);
void DrawPointer(IDirect3DDevice9* device, float x, float y);
void ReleaseBackdropObjects();  // before a device reset

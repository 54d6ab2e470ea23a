// Immediate-mode shapes on the game's Direct3D 9 device: pre-transformed coloured vertices built
// on the stack and submitted with one DrawPrimitiveUP each, or, while a draw batch is open
// (render/draw_batch.h), appended to the pass's one triangle list. They rely on the overlay pass's
// render states (alpha blending, no depth, no culling) and set only texture stage 0 and the
// vertex format themselves. Sizes are pixels of the render target, used unchanged.
#pragma once

#include "render/color_vertex.h"

#include <d3d9.h>

#include <cstdint>

void FillRect(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h);
void FillTriangle(IDirect3DDevice9* device, uint32_t color, float x1, float y1, float x2, float y2, float x3, float y3);
// A quad of `thickness` centred on the segment, ends flush with the end points.
void DrawLine(IDirect3DDevice9* device, uint32_t color, float x1, float y1, float x2, float y2, float thickness);
// Four lines centred on the edges: half the thickness lies outside, the outer corners are notched.
void DrawRectOutline(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float thickness);
// Corner radius clamped to half the shorter side; 0.5 or less draws a plain rectangle.
void FillRoundRect(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float radius);
void DrawRoundRectOutline(IDirect3DDevice9* device, uint32_t color, float x, float y, float w, float h, float radius,
                          float thickness);
// At most 32 segments.
void FillCircle(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius, int segments);

// A five-pointed star, one point up: outer radius `radius`, inner 0.42 of it; one fan.
void FillStar(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius);

// The colour with its alpha multiplied by factor (clamped to 0..1); red, green and blue untouched.
uint32_t ScaleAlpha(uint32_t color, float factor);

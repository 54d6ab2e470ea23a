// The vertex every shape is made of, and the device set-up that draws it: shared by the shapes
// (render/primitives.h) and the pass's batch of them (render/draw_batch.h).
#pragma once

#include <d3d9.h>

#include <cstdint>

// Vertex of every shape: D3DFVF_XYZRHW | D3DFVF_DIFFUSE, 20 bytes.
struct ColorVertex {
    float x, y;     // pixels, origin top left, y down
    float z;        // always 0
    float rhw;      // always 1
    uint32_t diffuse;  // 0xAARRGGBB
};
static_assert(sizeof(ColorVertex) == 20, "the device reads 20-byte vertices");

constexpr DWORD colorVertexFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// Stage 0 outputs the vertex colour and alpha, no texture; the vertex format above.
void PrepareColorDraw(IDirect3DDevice9* device);

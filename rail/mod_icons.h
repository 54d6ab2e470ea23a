// The rail's line-art icons: the family's icons 0..10 and this plug-in's own, each drawn centred
// on a point in one colour from the primitives of render/primitives.h. Icons are fixed pixel
// geometry: they keep their size at every UI scale.
#pragma once

#include <d3d9.h>

#include <cstdint>

constexpr int32_t modIconCount = 11;  // ids 0..10

// Icon iconId centred on (cx, cy); other ids draw nothing.
void DrawModIcon(IDirect3DDevice9* device, int32_t iconId, float cx, float cy, uint32_t color);

// A circle outline of `segments` straight pieces, each drawn like DrawLine, the first one starting
// at (cx + radius, cy). Nothing for a radius of 0 or less or fewer than one segment.
void DrawRing(IDirect3DDevice9* device, uint32_t color, float cx, float cy, float radius, float thickness,
              int segments);

// This plug-in's icon, handed to sibling rails through the drawIcon field of its family record:
// they call it through a cdecl function pointer, with the coordinates as 32-bit floats.
extern "C" void __cdecl DrawOwnModIcon(IDirect3DDevice9* device, float cx, float cy, uint32_t color);

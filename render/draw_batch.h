// Deferred drawing for an overlay pass. While a batch is open on a device, the shapes of
// render/primitives.h append their triangles (the same vertices, in the same order) to one list,
// and text goes through render/glyph_batch.h; both are submitted only when something must land on
// top of them, and at the end of the batch. Shapes go before text; a shape that would cover
// queued text, or a text that would cover queued text, first has everything queued drawn, so the
// pixels are those of drawing each piece at once. With no batch open, everything draws at once,
// as it always did (a sibling drawing our icon on its own device, the tests of single shapes).
#pragma once

#include "render/color_vertex.h"

#include <d3d9.h>
#include <d3dx9core.h>

#include <cstdint>

// Opens a batch on device; batches nest, and only the outermost End submits. A Begin on another
// device while one is open is ignored (that device draws at once).
void BeginDrawBatch(IDirect3DDevice9* device);
void EndDrawBatch();
// Submits what is queued: before drawing that does not go through the batch (a sibling's icon).
void FlushDrawBatch();
// Around drawing that is not ours (a sibling's icon), which may call back into our shapes: what
// is queued is drawn, and until the resume everything draws at once.
IDirect3DDevice9* SuspendDrawBatch();
void ResumeDrawBatch(IDirect3DDevice9* device);
// Whether shapes and text on this device are being deferred now.
bool IsBatchingOn(IDirect3DDevice9* device);

// Appends a triangle list (count a multiple of 3); false, nothing kept, when no batch is open
// on device.
bool AppendTriangles(IDirect3DDevice9* device, const ColorVertex* vertices, int count);
// Draws text in box with the font's DrawTextW: deferred while a batch is open (the font is one of
// the batch device's), else (or when no sprite can be had) at once, after what is queued. A text
// without DT_NOCLIP is cut to its box glyph by glyph, batched or not (render/glyph_batch.h).
void DrawBatchedText(ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format, uint32_t color);

// Releases the batch's device objects (the text sprite): before a device reset and at unload.
void ReleaseDrawBatchObjects();

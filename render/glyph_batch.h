// The text of an overlay pass, collected glyph by glyph and drawn through one ID3DXSprite. A font
// lays a text out into a collecting sprite of ours (the font's own layout, clipping and colours,
// untouched); the glyph quads wait here and are handed to the real sprite grouped by texture, so
// that a pass's text costs one draw per glyph texture instead of one per texture change in every
// text. Texts whose inked boxes overlap are never regrouped against each other: the caller draws
// the queue before such a text joins it.
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

#include <cstdint>

// Lays text out into the staging area after the queued glyphs; inked receives the box the staged
// quads cover (empty when nothing is inked). A text without DT_NOCLIP has every glyph quad cut to
// its box, as Microsoft's D3DX does itself and Wine's does not. False, and nothing staged, when
// no sprite can be had on this device (no D3DX sprite function, or its creation failed): the
// text must then be drawn directly.
bool StageTextGlyphs(IDirect3DDevice9* device, ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format,
                     uint32_t color, RECT& inked);
// Whether area meets the inked box of a queued (not staged) text.
bool QueuedGlyphsMeet(const RECT& area);
// Draws the queued glyphs through the sprite, textures in the order of their first use; the staged
// text stays and becomes the start of the next queue.
void DrawQueuedGlyphs(IDirect3DDevice9* device);
// Adds the staged text to the queue (its inked box remembered for QueuedGlyphsMeet).
void CommitStagedGlyphs(const RECT& inked);
bool HasQueuedGlyphs();

// Releases the sprite: before a device reset and at unload. The next text creates it again.
void ReleaseGlyphSprite();

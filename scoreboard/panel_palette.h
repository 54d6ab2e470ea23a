// The panel's colours for one frame (the palette's, faded together) and the box every part of it
// is drawn in.
#pragma once

#include <d3d9.h>

#include <cstdint>

struct PanelPalette {
    uint32_t background, headerRowFill, scrollTrack, pillFill, tableFill, border, divider, rowLine;
    uint32_t selectedFill, accent, scrollThumb, title, localName, label, name, score;
    uint32_t fieldFill, fieldHoverFill, fieldHoverBorder;
    float fade;
};

PanelPalette MakePanelPalette(float opacity, float fade);

// The panel background: opacity x fade as alpha over the dark base colour.
uint32_t PanelBackgroundColor(float opacity, float fade);
// Good, fair and bad ping colours.
uint32_t PingColor(int32_t ping);

// A rounded box with a one-pixel border.
void DrawOutlinedBox(IDirect3DDevice9* device, uint32_t fill, uint32_t border, float x, float y, float w, float h,
                     float radius);

// The replacement for the client's TAB list: one dark rounded panel with a header (server name,
// player count), the table of players, a scroll bar and an optional frame-rate footer. Drawn in
// the frame hook's overlay pass while the list is requested.
#pragma once

#include <d3d9.h>

#include <cstdint>

// Panel colours (ARGB) before the fade.
namespace panel_colors {
constexpr uint32_t headerRowFill = 0xFF0E0E16, scrollTrack = 0xFF0E0E16;
constexpr uint32_t pillFill = 0xFF050509, tableFill = 0xFF050509;
constexpr uint32_t border = 0xFF23232F;
constexpr uint32_t divider = 0xFF23232B;
constexpr uint32_t rowLine = 0xFF161620;
constexpr uint32_t selectedFill = 0xFF15151D;
constexpr uint32_t accent = 0xFF8B5CF6;
constexpr uint32_t scrollThumb = 0xFF3B3B5E;
constexpr uint32_t title = 0xFFE8E8F0, localName = 0xFFE8E8F0;
constexpr uint32_t label = 0xFF9A9AB0;
constexpr uint32_t name = 0xFFE6E8EF;
constexpr uint32_t score = 0xFFC5CBDA;
constexpr uint32_t backgroundRgb = 0x0B0B12;
}  // namespace panel_colors

void DrawScoreboardPanel(IDirect3DDevice9* device, float fade);

// The panel background: opacity x fade as alpha over the dark base colour.
uint32_t PanelBackgroundColor(float opacity, float fade);
// Good, fair and bad ping colours.
uint32_t PingColor(int32_t ping);

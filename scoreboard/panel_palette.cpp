/*
 * Builds the colours of one frame and draws the bordered box. Fade is multiplied into each
 * colour's alpha up front, so drawing code can use the palette's entries as they are; the
 * background's alpha also depends on opacity.
 */
#include "scoreboard/panel_palette.h"

#include "render/primitives.h"
#include "render/single_precision.h"
#include "ui/palette.h"

PanelPalette MakePanelPalette(float opacity, float fade)
{
    namespace c = palette;
    auto a = [fade](uint32_t color) { return ScaleAlpha(color, fade); };
    // The values are positional and must follow the field order of PanelPalette; since nearly all
    // are uint32_t, a swapped pair would still compile.
    return {PanelBackgroundColor(opacity, fade), a(c::headerRowFill), a(c::headerRowFill), a(c::boxFill),
            a(c::boxFill), a(c::border), a(c::divider), a(c::rowLine), a(c::selectedFill), a(c::accent),
            a(c::knob), a(c::brightText), a(c::brightText), a(c::dimText), a(c::nameText), a(c::labelText),
            a(c::boxFill), a(c::hoverFill), a(c::hoverBorder), fade};
}

void DrawOutlinedBox(IDirect3DDevice9* device, uint32_t fill, uint32_t border, float x, float y, float w, float h,
                     float radius)
{
    FillRoundRect(device, fill, x, y, w, h, radius);
    DrawRoundRectOutline(device, border, x, y, w, h, radius, 1.0f);
}

uint32_t PanelBackgroundColor(float opacity, float fade)
{
    // Step by step in single precision, as the rest of the drawing: in the x87 unit's wider
    // registers 0.9f × 255 is 229.4999… and the default opacity would give 0xE5, not 0xE6.
    const float scaled = RoundToSingle(RoundToSingle(opacity * 255.0f) * fade);
    int alpha = static_cast<int>(RoundToSingle(scaled + 0.5f));
    // Clamping comes before the shift because 256 << 24 would lose its only set bit and turn an
    // over-opaque panel transparent.
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    return (static_cast<uint32_t>(alpha) << 24) | palette::panelBackgroundRgb;
}

uint32_t PingColor(int32_t ping)
{
    // 79 is good, 80 fair and 150 bad; negative values count as good.
    if (ping < 80)
        return palette::goodPing;
    if (ping < 150)
        return palette::fairPing;
    return palette::badPing;
}

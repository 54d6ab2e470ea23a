#include "scoreboard/scoreboard_panel.h"

#include "client/client_operations.h"
#include "core/settings.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
#include "render/text.h"
#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_layout.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/server_name_cache.h"
#include "ui/palette.h"
#include "ui/text_fit.h"

#include <windows.h>

#include <cstdio>

ScoreboardPanelState panelState = {{0, 0, 0, 0}, 0, noPlayerId, noPlayerId, 0};

namespace {

constexpr int32_t rowsPerNotch = 3;

// Alpha-scaled palette of one frame.
struct PanelPalette {
    uint32_t background, headerRowFill, scrollTrack, pillFill, tableFill, border, divider, rowLine;
    uint32_t selectedFill, accent, scrollThumb, title, localName, label, name, score;
    float fade;
};

PanelPalette MakePalette(float opacity, float fade)
{
    namespace c = palette;
    auto a = [fade](uint32_t color) { return ScaleAlpha(color, fade); };
    return {PanelBackgroundColor(opacity, fade), a(c::headerRowFill), a(c::headerRowFill), a(c::boxFill),
            a(c::boxFill), a(c::border), a(c::divider), a(c::rowLine), a(c::selectedFill), a(c::accent),
            a(c::knob), a(c::brightText), a(c::brightText), a(c::dimText), a(c::nameText), a(c::labelText), fade};
}

void DrawOutlinedBox(IDirect3DDevice9* device, uint32_t fill, uint32_t border, float x, float y, float w, float h,
                     float radius)
{
    FillRoundRect(device, fill, x, y, w, h, radius);
    DrawRoundRectOutline(device, border, x, y, w, h, radius, 1.0f);
}

// Pill with the player count at the header's right end; returns its left edge.
float DrawCountPill(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const float s = l.scale;
    char text[32];
    std::snprintf(text, sizeof text, "%d online", static_cast<int>(playerSnapshot.rowCount));
    const float pillWidth = MeasureTextWidth(scoreboardFonts.caption, text) + 22.0f * s;
    const float pillHeight = 26.0f * s;
    const float px = l.x + l.width - 16.0f * s - pillWidth;
    const float py = l.y + 13.0f * s;
    DrawOutlinedBox(device, p.pillFill, p.border, px, py, pillWidth, pillHeight, 4.0f * s);
    DrawTextInRect(scoreboardFonts.caption, text, px, py, pillWidth, pillHeight, centredTextFormat, p.title);
    return px;
}

void DrawTitle(const PanelLayout& l, const PanelPalette& p, float pillLeft, uint32_t now)
{
    const float s = l.scale;
    char name[serverNameBufferSize];
    CopyCachedServerName(name, sizeof name, now);
    const char* title = name[0] ? name : "SA-MP Server";
    const float x = l.x + 16.0f * s;
    float available = pillLeft - 16.0f * s - x;
    if (available < 80.0f)
        available = 80.0f;
    char fitted[128];
    FitText(scoreboardFonts.title, title, available, FitRule::ellipsis, fitted, sizeof fitted);
    DrawTextLeft(scoreboardFonts.title, fitted, x, l.y, available, 52.0f * s, p.title);
}

void DrawTableFrame(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const float rh = l.rowHeight;
    DrawOutlinedBox(device, p.tableFill, p.border, l.tableX, l.tableY, l.innerWidth, rh * (l.visibleRows + 1),
                    4.0f * l.scale);
    FillRect(device, p.headerRowFill, l.tableX + 1, l.tableY + 1, l.innerWidth - 2, rh - 1);
    FillRect(device, p.divider, l.tableX + 1, l.tableY + rh - 1, l.innerWidth - 2, 1);
    DrawTextRight(scoreboardFonts.caption, "ID", l.idX, l.tableY, l.idWidth, rh, p.label);
    DrawTextLeft(scoreboardFonts.caption, "NAME", l.nameX, l.tableY, l.nameWidth, rh, p.label);
    DrawTextRight(scoreboardFonts.caption, "SCORE", l.scoreX, l.tableY, l.scoreWidth, rh, p.label);
    DrawTextRight(scoreboardFonts.caption, "PING", l.pingX, l.tableY, l.pingWidth, rh, p.label);
}

bool IsHighlighted(const PlayerRow& row)
{
    return panelState.selectedId >= 0 ? row.id == panelState.selectedId : row.isLocal;
}

void DrawRowTexts(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PlayerRow& row,
                  float ry)
{
    const float s = l.scale, rh = l.rowHeight;
    char text[24];
    if (row.id < 0)
        std::snprintf(text, sizeof text, "-");
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(row.id));
    DrawTextRight(scoreboardFonts.row, text, l.idX, ry, l.idWidth, rh, p.label);

    float nameX = l.nameX, nameWidth = l.nameWidth;
    if (settings.playerColor == Dot) {
        // The dot keeps the server's own colour; only a name is made to read.
        FillCircle(device, ScaleAlpha(row.color, p.fade), l.nameX + 4.5f * s, ry + rh / 2.0f, 4.5f * s, 32);
        nameX += 20.0f * s;
        nameWidth -= 20.0f * s;
    }
    ID3DXFont* font = row.isLocal ? scoreboardFonts.rowBold : scoreboardFonts.row;
    uint32_t nameColor = settings.playerColor == Text ? ScaleAlpha(row.nameColor, p.fade)
                         : row.isLocal                ? p.localName
                                                      : p.name;
    char name[64];
    FitText(font, row.name, nameWidth, FitRule::ellipsis, name, sizeof name);
    DrawTextLeft(font, name, nameX, ry, nameWidth, rh, nameColor);

    std::snprintf(text, sizeof text, "%d", static_cast<int>(row.score));
    DrawTextRight(scoreboardFonts.row, text, l.scoreX, ry, l.scoreWidth, rh, p.score);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row.ping));
    DrawTextRight(scoreboardFonts.row, text, l.pingX, ry, l.pingWidth, rh, ScaleAlpha(PingColor(row.ping), p.fade));
}

// Draws the visible rows; false when a double click closed the list (the frame ends there).
bool DrawRows(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const MouseSample& mouse,
              uint32_t now)
{
    const float rh = l.rowHeight;
    const uint32_t doubleClickTime = GetDoubleClickTime();
    for (int32_t i = 0; i < l.visibleRows; ++i) {
        const int32_t k = panelState.scrollTop + i;
        if (k >= playerSnapshot.rowCount)
            break;
        const PlayerRow& row = playerSnapshot.rows[k];
        const float ry = l.tableY + rh + i * rh;
        if (i > 0)
            FillRect(device, p.rowLine, l.tableX + 1, ry, l.innerWidth - 2, 1);
        if (IsHighlighted(row)) {
            FillRect(device, p.selectedFill, l.tableX + 1, ry + 1, l.innerWidth - 2 - l.scrollReserve, rh - 1);
            FillRect(device, p.accent, l.tableX + 1, ry + 2, 3.0f * l.scale, rh - 3);
        }
        if (HandleRowClick(mouse, row, l.tableX, l.innerWidth, ry, rh, now, doubleClickTime, panelState) ==
            RowClickResult::DoubleClicked)
            return false;
        DrawRowTexts(device, l, p, row, ry);
    }
    return true;
}

void DrawScrollBar(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const ScrollThumb t = ComputeScrollThumb(l, playerSnapshot.rowCount, settings.maxRows, panelState.scrollTop);
    const float width = 5.0f * l.scale, radius = 2.5f * l.scale;
    FillRoundRect(device, p.scrollTrack, t.barX, t.trackY, width, t.trackLength, radius);
    FillRoundRect(device, p.scrollThumb, t.barX, t.thumbY, width, t.thumbLength, radius);
}

void DrawFooter(const PanelLayout& l, const PanelPalette& p)
{
    char text[24];
    const int32_t fps = SampleFrameRate();
    if (fps < 0)
        std::snprintf(text, sizeof text, "FPS: -");
    else
        std::snprintf(text, sizeof text, "FPS: %d", static_cast<int>(fps));
    DrawTextLeft(scoreboardFonts.caption, text, l.x + 16.0f * l.scale, l.tableY + l.rowHeight * (l.visibleRows + 1),
                 160.0f * l.scale, 34.0f * l.scale, p.label);
}

// Rolling away from the player (positive notches) moves toward the top; the bottom limit is
// applied with the layout.
void ScrollByWheel(int32_t notches)
{
    panelState.scrollTop -= rowsPerNotch * notches;
    if (panelState.scrollTop < 0)
        panelState.scrollTop = 0;
}

}  // namespace

uint32_t PanelBackgroundColor(float opacity, float fade)
{
    // Step by step in single precision, as the rest of the drawing: in the x87 unit's wider
    // registers 0.9f × 255 is 229.4999… and the default opacity would give 0xE5, not 0xE6.
    const float scaled = RoundToSingle(RoundToSingle(opacity * 255.0f) * fade);
    int alpha = static_cast<int>(RoundToSingle(scaled + 0.5f));
    alpha = alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
    return (static_cast<uint32_t>(alpha) << 24) | palette::panelBackgroundRgb;
}

uint32_t PingColor(int32_t ping)
{
    if (ping < 80)
        return palette::goodPing;
    if (ping < 150)
        return palette::fairPing;
    return palette::badPing;
}

void ForgetPanelOpening()
{
    panelState.selectedId = noPlayerId;
    panelState.lastClickedId = noPlayerId;
}

void DrawScoreboardPanel(IDirect3DDevice9* device, const FrameInput& input, uint32_t now)
{
    D3DVIEWPORT9 viewport{};
    if (FAILED(device->GetViewport(&viewport)) || viewport.Width == 0 || viewport.Height == 0)
        return;
    const float viewportWidth = static_cast<float>(viewport.Width);
    const float viewportHeight = static_cast<float>(viewport.Height);
    CreateScoreboardFonts(device, ComputePanelScale(viewportHeight, settings.scale));
    ScrollByWheel(input.wheelNotches);

    const int32_t rowCount = playerSnapshot.rowCount;
    const PanelLayout l = ComputePanelLayout(viewportWidth, viewportHeight, settings.scale, rowCount, settings.maxRows);
    panelState.scrollTop = ClampScrollTop(panelState.scrollTop, l.maxScroll);
    panelState.rect = {l.x, l.y, l.width, l.height};
    const PanelPalette p = MakePalette(settings.opacity, 1.0f);

    DrawOutlinedBox(device, p.background, p.border, l.x, l.y, l.width, l.height, 6.0f * l.scale);
    const float pillLeft = DrawCountPill(device, l, p);
    DrawTitle(l, p, pillLeft, now);
    FillRect(device, p.divider, l.x + 16.0f * l.scale, l.y + 52.0f * l.scale - 1, l.innerWidth, 1);
    const MouseSample mouse = {input.mouseX, input.mouseY, input.left.pressed};
    DrawTableFrame(device, l, p);
    if (!DrawRows(device, l, p, mouse, now))
        return;
    if (l.scrolls)
        DrawScrollBar(device, l, p);
    if (settings.showFps)
        DrawFooter(l, p);
}

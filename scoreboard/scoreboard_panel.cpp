#include "scoreboard/scoreboard_panel.h"

#include "core/settings.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/text.h"
#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/left_players.h"
#include "scoreboard/listed_rows.h"
#include "scoreboard/panel_columns.h"
#include "scoreboard/panel_find.h"
#include "scoreboard/panel_menu.h"
#include "scoreboard/panel_palette.h"
#include "scoreboard/panel_routing.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"
#include "ui/input_capture.h"
#include "ui/text_fit.h"

#include <cstdio>
#include <cstring>

ScoreboardPanelState panelState;

namespace {

void DrawTableFrame(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const float rh = l.rowHeight;
    DrawOutlinedBox(device, p.tableFill, p.border, l.tableX, l.tableY, l.innerWidth, rh * (l.visibleRows + 1),
                    4.0f * l.scale);
    FillRect(device, p.headerRowFill, l.tableX + 1, l.tableY + 1, l.innerWidth - 2, rh - 1);
    FillRect(device, p.divider, l.tableX + 1, l.tableY + rh - 1, l.innerWidth - 2, 1);
}

// On "Online" the picked player (the local one while nobody is); on "Left" the player whose menu
// is open.
bool IsHighlighted(const PlayerRow& row)
{
    if (panelState.tab == PanelTab::left) {
        const PanelMenu& menu = panelState.menu;
        return menu.open && menu.ofLeftPlayer && row.id == menu.playerId && std::strcmp(row.name, menu.name) == 0;
    }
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
    if (row.isFriend && !row.isLocal) {
        FillStar(device, p.accent, nameX + 5.0f * s, ry + rh / 2.0f, 5.0f * s);
        nameX += 14.0f * s;
        nameWidth -= 14.0f * s;
    }
    ID3DXFont* font = row.isLocal ? scoreboardFonts.rowBold : scoreboardFonts.row;
    uint32_t nameColor = settings.playerColor == Text ? ScaleAlpha(row.nameColor, p.fade)
                         : row.isLocal                ? p.localName
                                                      : p.name;
    char name[64];
    FitText(font, row.name, nameWidth, FitRule::ellipsis, name, sizeof name);
    DrawTextLeft(font, name, nameX, ry, nameWidth, rh, nameColor);
}

void DrawScoreAndPing(const PanelLayout& l, const PanelPalette& p, const PlayerRow& row, float ry)
{
    char text[24];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row.score));
    DrawTextRight(scoreboardFonts.row, text, l.scoreX, ry, l.scoreWidth, l.rowHeight, p.score);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row.ping));
    DrawTextRight(scoreboardFonts.row, text, l.pingX, ry, l.pingWidth, l.rowHeight,
                  ScaleAlpha(PingColor(row.ping), p.fade));
}

// A player who left: the score as the list last showed it ("-" when it never did), and when they
// left where the ping was.
void DrawScoreAndWhenLeft(const PanelLayout& l, const PanelPalette& p, float ry, int32_t index, uint32_t now)
{
    char text[24];
    if (leftPlayers.lastSeen[index])
        std::snprintf(text, sizeof text, "%d", static_cast<int>(leftPlayers.rows[index].score));
    else
        std::snprintf(text, sizeof text, "-");
    DrawTextRight(scoreboardFonts.row, text, l.scoreX, ry, l.scoreWidth, l.rowHeight, p.score);
    FormatLeftAgo(leftPlayers.leftTick[index], now, text, sizeof text);
    DrawTextRight(scoreboardFonts.row, text, l.pingX, ry, l.pingWidth, l.rowHeight, p.label);
}

// A query that lets nobody through, or nobody left yet: one line saying so, in the column labels'
// colour.
void DrawNoRows(const PanelLayout& l, const PanelPalette& p)
{
    char text[sizeof "No player matches \"\"" + maxQueryBytes];
    if (panelState.listed.active)
        std::snprintf(text, sizeof text, "No player matches \"%s\"", panelState.find.query);
    else if (panelState.tab == PanelTab::left)
        std::snprintf(text, sizeof text, "Nobody left in the last 30 minutes");
    else
        return;
    DrawTextLeft(scoreboardFonts.row, text, l.nameX, l.tableY + l.rowHeight, l.innerWidth - (l.nameX - l.tableX),
                 l.rowHeight, p.label);
}

void DrawRows(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, uint32_t now)
{
    const float rh = l.rowHeight;
    const PlayerRows rows = TabRows(panelState);
    const int32_t listed = ListedCount(rows, panelState.listed);
    for (int32_t i = 0; i < l.visibleRows; ++i) {
        const int32_t k = panelState.scrollTop + i;
        if (k >= listed)
            break;
        const PlayerRow& row = ListedRow(rows, panelState.listed, k);
        const float ry = l.tableY + rh + i * rh;
        if (i > 0)
            FillRect(device, p.rowLine, l.tableX + 1, ry, l.innerWidth - 2, 1);
        if (IsHighlighted(row)) {
            FillRect(device, p.selectedFill, l.tableX + 1, ry + 1, l.innerWidth - 2 - l.scrollReserve, rh - 1);
            FillRect(device, p.accent, l.tableX + 1, ry + 2, 3.0f * l.scale, rh - 3);
        }
        DrawRowTexts(device, l, p, row, ry);
        if (panelState.tab == PanelTab::left)
            DrawScoreAndWhenLeft(l, p, ry, ListedIndex(panelState.listed, k), now);
        else
            DrawScoreAndPing(l, p, row, ry);
    }
    if (listed == 0)
        DrawNoRows(l, p);
}

void DrawScrollBar(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const ScrollThumb t =
        ComputeScrollThumb(l, ListedCount(TabRows(panelState), panelState.listed), settings.maxRows, panelState.scrollTop);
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

// The open menu over everything else, where the window filter can find it.
void DrawMenu(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, float viewportWidth,
              float viewportHeight)
{
    PanelMenu& menu = panelState.menu;
    if (!menu.open)
        return;
    const MenuLayout m = LayOutPlayerMenu(menu, l.scale, viewportWidth, viewportHeight);
    menu.x = m.x;
    menu.y = m.y;
    menu.w = m.w;
    menu.h = m.h;
    DrawPlayerMenu(device, m, menu, p);
}

}  // namespace

bool IsFindModeOn() { return panelState.find.on; }

bool IsScoreboardPanelHeld() { return IsInputHeldBy(findHolder | menuHolder); }

void LeaveHeldPanel()
{
    ClosePlayerMenu(panelState);
    EndFindMode(panelState, true);
}

// An empty snapshot: the client left the server. Find mode and the menu let go, the query goes.
void TakeRebuiltSnapshot()
{
    if (playerSnapshot.rowCount == 0) {
        LeaveHeldPanel();
        SetFindQuery(panelState, "");
        return;
    }
    ReorderListedRows(panelState);
    CloseMenuOfLeftPlayer(panelState);
}

void TakeChangedLeftPlayers()
{
    if (panelState.tab != PanelTab::left)
        return;
    if (panelState.listed.active)
        ApplyPlayerFilter(LeftPlayerRows(), panelState.find.query, panelState.listed);
    CloseMenuOfLeftPlayer(panelState);
}

void ForgetPanelOpening()
{
    panelState.tab = PanelTab::online;
    panelState.selectedId = noPlayerId;
    panelState.lastClickedId = noPlayerId;
    ClosePlayerMenu(panelState);
    if (panelState.find.on || panelState.find.length > 0)
        EndFindMode(panelState, false);
}

void DrawScoreboardPanel(IDirect3DDevice9* device, const FrameInput& input, uint32_t now)
{
    D3DVIEWPORT9 viewport{};
    if (FAILED(device->GetViewport(&viewport)) || viewport.Width == 0 || viewport.Height == 0)
        return;
    const float viewportWidth = static_cast<float>(viewport.Width);
    const float viewportHeight = static_cast<float>(viewport.Height);
    CreateScoreboardFonts(device, ComputePanelScale(viewportHeight, settings.scale));
    const PanelFrame frame = RoutePanelInput(panelState, viewportWidth, viewportHeight, input, now);
    if (frame.listClosed)
        return;

    const PanelLayout& l = frame.layout;
    const PanelPalette p = MakePanelPalette(settings.opacity, 1.0f);
    DrawOutlinedBox(device, p.background, p.border, l.x, l.y, l.width, l.height, 6.0f * l.scale);
    DrawPanelHeader(device, l, p, frame.header, panelState, input, now);
    DrawPanelTabs(device, l, p, frame.tabs, panelState.tab, input);
    FillRect(device, p.divider, l.x + 16.0f * l.scale, l.y + 52.0f * l.scale - 1, l.innerWidth, 1);
    DrawTableFrame(device, l, p);
    DrawColumnLabels(device, l, p, input, panelState.tab);
    DrawRows(device, l, p, now);
    if (l.scrolls)
        DrawScrollBar(device, l, p);
    if (settings.showFps)
        DrawFooter(l, p);
    DrawMenu(device, l, p, viewportWidth, viewportHeight);
}

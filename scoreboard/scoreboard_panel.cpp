#include "scoreboard/scoreboard_panel.h"

#include "core/settings.h"
#include "core/wide_chars.h"
#include "render/fonts.h"
#include "render/primitives.h"
#include "render/single_precision.h"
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
#include "ui/strings/ui_text.h"
#include "ui/text_fit.h"

#include <cstring>

ScoreboardPanelState panelState;

namespace {

constexpr float starSlotWidth = 14.0f;  // before every name: a friend's star, or nothing

void DrawTableFrame(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p)
{
    const float rh = l.rowHeight;
    // The height is one row more than visibleRows because the column labels take the first row;
    // the fills below are inset by a pixel to leave the border visible.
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

// The units of a fitted text that are the text's own: all of them, or those before its "...".
int32_t KeptUnits(const wchar_t* text, const wchar_t* fitted)
{
    const int32_t length = WideTextLength(fitted);
    int32_t same = 0;
    while (text[same] != L'\0' && text[same] == fitted[same])
        ++same;
    const bool whole = text[same] == fitted[same];
    return whole || length < 3 ? length : length - 3;
}

// The width of the first `units` units of a text (at a character boundary).
float PrefixWidth(ID3DXFont* font, const wchar_t* text, int32_t units)
{
    wchar_t prefix[64];
    CopyWideText(prefix, units + 1 < 64 ? units + 1 : 64, text);
    return MeasureTextWidth(font, prefix);
}

// What the query matched, underlined in the accent under the drawn text's characters
// [start, start + length) that show (a match cut off by the "..." is underlined as far as it
// shows). A shape drawn before the row's text, under no queued text: no draw call of its own.
void UnderlineMatch(IDirect3DDevice9* device, const PanelPalette& p, ID3DXFont* font, const wchar_t* drawn,
                    int32_t kept, int32_t start, int32_t length, float textX, float ry, float rh, float s)
{
    if (start < 0 || start >= kept || length <= 0)
        return;
    const int32_t end = start + length < kept ? start + length : kept;
    const float left = textX + PrefixWidth(font, drawn, start);
    const float right = textX + PrefixWidth(font, drawn, end);
    const float thickness = s > 1.0f ? RoundToSingle(2.0f * s) : 2.0f;
    FillRect(device, p.accent, left, RoundToSingle(ry + rh * 0.5f + 7.0f * s), right - left, thickness);
}

void DrawRowId(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PlayerRow& row, float ry)
{
    wchar_t text[16] = L"-";
    if (row.id >= 0)
        FormatWideNumber(row.id, text, 16);
    ID3DXFont* font = scoreboardFonts.row;
    if (IsIdMatched(panelState.listed, row.id)) {
        const float textX = l.idX + l.idWidth - MeasureTextWidth(font, text);
        UnderlineMatch(device, p, font, text, WideTextLength(text), 0, panelState.listed.foldedLength, textX, ry,
                       l.rowHeight, l.scale);
    }
    DrawTextRight(font, text, l.idX, ry, l.idWidth, l.rowHeight, p.label);
}

// The dot (in "Dot" mode), the star slot (a star for a friend, empty for everyone else, so the
// names stand in one column), then the name fitted to what is left, its match (at `matchAt`)
// underlined.
void DrawRowName(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PlayerRow& row,
                 int32_t matchAt, float ry)
{
    const float s = l.scale, rh = l.rowHeight;
    float nameX = l.nameX, nameWidth = l.nameWidth;
    if (settings.playerColor == Dot) {
        // The name's colour: the server's, made to read on the row with "Readable Colors" (a black
        // dot would vanish on the dark row).
        FillCircle(device, ScaleAlpha(row.nameColor, p.fade), l.nameX + 4.5f * s, ry + rh / 2.0f, 4.5f * s, 32);
        nameX += 20.0f * s;
        nameWidth -= 20.0f * s;
    }
    if (row.isFriend && !row.isLocal)
        FillStar(device, p.accent, nameX + 5.0f * s, ry + rh / 2.0f, 5.0f * s);
    nameX += starSlotWidth * s;
    nameWidth -= starSlotWidth * s;
    ID3DXFont* font = row.isLocal ? scoreboardFonts.rowBold : scoreboardFonts.row;
    const uint32_t nameColor = settings.playerColor == Text ? ScaleAlpha(row.nameColor, p.fade)
                               : row.isLocal               ? p.localName
                                                           : p.name;
    wchar_t name[64];
    FitText(font, row.wideName, FittedTextRoom(nameX, nameWidth), FitRule::ellipsis, name, 64);
    UnderlineMatch(device, p, font, name, KeptUnits(row.wideName, name), matchAt, panelState.listed.foldedLength,
                   nameX, ry, rh, s);
    DrawTextLeft(font, name, nameX, ry, nameWidth, rh, nameColor);
}

// The id and the name of listed row k; the score and the ping, or when a player left, come after.
void DrawRowTexts(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, const PlayerRow& row,
                  int32_t k, float ry)
{
    DrawRowId(device, l, p, row, ry);
    DrawRowName(device, l, p, row, ListedMatch(panelState.listed, k), ry);
}

void DrawScoreAndPing(const PanelLayout& l, const PanelPalette& p, const PlayerRow& row, float ry)
{
    wchar_t text[24];
    FormatWideNumber(row.score, text, 24);
    DrawFittedText(scoreboardFonts.row, text, l.scoreX, ry, l.scoreWidth, l.rowHeight, rightTextFormat, p.score);
    FormatWideNumber(row.ping, text, 24);
    DrawFittedText(scoreboardFonts.row, text, l.pingX, ry, l.pingWidth, l.rowHeight, rightTextFormat,
                   ScaleAlpha(PingColor(row.ping), p.fade));
}

// A player who left: the score as the list last showed it ("-" when it never did), and when they
// left where the ping was.
void DrawScoreAndWhenLeft(const PanelLayout& l, const PanelPalette& p, float ry, int32_t index, uint32_t now)
{
    wchar_t text[fittedLabelSize];
    if (leftPlayers.lastSeen[index])
        FormatWideNumber(leftPlayers.rows[index].score, text, fittedLabelSize);
    else
        CopyWideText(text, fittedLabelSize, L"-");
    DrawFittedText(scoreboardFonts.row, text, l.scoreX, ry, l.scoreWidth, l.rowHeight, rightTextFormat, p.score);
    FormatLeftAgo(leftPlayers.leftTick[index], now, text, fittedLabelSize);
    DrawFittedText(scoreboardFonts.row, text, l.pingX, ry, l.pingWidth, l.rowHeight, rightTextFormat, p.label);
}

// A query that lets nobody through, or nobody left yet: one line saying so, in the column labels'
// colour.
void DrawNoRows(const PanelLayout& l, const PanelPalette& p)
{
    wchar_t text[fittedLabelSize];
    if (panelState.listed.active)
        FormatUiText(TextId::noPlayerMatches, TextArgs{0, 0, panelState.find.wideQuery}, text, fittedLabelSize);
    else if (panelState.tab == PanelTab::left)
        FormatUiText(TextId::noLeftPlayers, TextArgs{}, text, fittedLabelSize);
    else
        return;
    DrawFittedText(scoreboardFonts.row, text, l.nameX, l.tableY + l.rowHeight, l.innerWidth - (l.nameX - l.tableX),
                   l.rowHeight, leftTextFormat, p.label);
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
        DrawRowTexts(device, l, p, row, k, ry);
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
    wchar_t text[32];
    const int32_t fps = SampleFrameRate();
    FormatUiText(fps < 0 ? TextId::frameRateUnknown : TextId::frameRate, TextArgs{fps, 0, nullptr}, text, 32);
    DrawFittedText(scoreboardFonts.caption, text, l.x + 16.0f * l.scale, l.tableY + l.rowHeight * (l.visibleRows + 1),
                   160.0f * l.scale, 34.0f * l.scale, leftTextFormat, p.label);
}

// The open menu over everything else, where the window filter can find it.
void DrawMenu(IDirect3DDevice9* device, const PanelLayout& l, const PanelPalette& p, float viewportWidth,
              float viewportHeight)
{
    PanelMenu& menu = panelState.menu;
    if (!menu.open)
        return;
    const MenuLayout m = LayOutPlayerMenu(menu, l.scale, viewportWidth, viewportHeight);
    // Written back each frame the menu is open, so the stored rectangle matches what is drawn,
    // including for a menu opened earlier in this frame.
    menu.x = m.x;
    menu.y = m.y;
    menu.w = m.w;
    menu.h = m.h;
    DrawPlayerMenu(device, m, menu, p);
}

}  // namespace

bool IsFindModeOn() { return panelState.find.on; }

bool IsScoreboardPanelHeld() { return IsKeyboardHeld(); }

// Closes the menu and ends find mode but keeps the query and the picked player, unlike
// ForgetPanelOpening.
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
    RefilterListedRows(panelState);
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
    DrawPanelHeader(device, l, p, frame.header, frame.tabs.boxes[0].x, panelState, input, now);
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

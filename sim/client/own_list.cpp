/*
 * Draws the client's own player list with Direct3D 9, as a box with a heading and one row per
 * listed player. SetOwnListDevice must supply the device first; DrawOwnPlayerList then takes its
 * sizes from the viewport and reads the rows from clientWorld. The font is kept between frames and
 * made again when the row height or the device changes.
 */
#include "sim/client/own_list.h"

#include "sim/client/client_world.h"
#include "sim/common/d3dx_lookup.h"
#include "sim/common/event_sink.h"

#include <algorithm>
#include <cstdio>

namespace {

IDirect3DDevice9* listDevice;
ID3DXFont* listFont;
int listFontHeight;

// The member order must match the vertex format set in PrepareBoxStates: a transformed position,
// then the diffuse colour.
struct ListVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
};

// Corners run in a Z (top left, top right, bottom left, bottom right), as a strip of two triangles
// needs them.
void FillBox(float left, float top, float right, float bottom, D3DCOLOR color)
{
    const ListVertex quad[4] = {
        {left, top, 0, 1, color}, {right, top, 0, 1, color},
        {left, bottom, 0, 1, color}, {right, bottom, 0, 1, color},
    };
    listDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ListVertex));
}

void PrepareBoxStates()
{
    listDevice->SetTexture(0, nullptr);
    listDevice->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    listDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    listDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    listDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Colour and alpha come from the vertices alone, so no texture is needed.
    listDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    listDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    listDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    listDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// Makes a font only when there is none of this height. The old one is released first, since
// creation overwrites the pointer. On failure listFont stays null and DrawCell draws nothing.
bool EnsureFont(int height)
{
    if (listFont != nullptr && listFontHeight == height)
        return true;
    ReleaseOwnListFont();
    // Without D3DX (a scenario can hide it) the list has its boxes and no text.
    static const auto createFont = FindD3dxFunction<D3dxCreateFontFunction>("D3DXCreateFontA");
    if (createFont == nullptr ||
        FAILED(createFont(listDevice, height, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          ANTIALIASED_QUALITY, DEFAULT_PITCH, "Arial", &listFont)))
        return false;
    listFontHeight = height;
    return true;
}

void DrawCell(const char* text, float left, float top, float right, float bottom, D3DCOLOR color,
              DWORD align)
{
    if (listFont == nullptr)
        return;
    RECT rect = {static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                 static_cast<LONG>(bottom)};
    listFont->DrawTextA(nullptr, text, -1, &rect, align | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP,
                        color);
}

// Turns RGBA into opaque ARGB: 0x11223344 becomes 0xFF112233, so the player's own alpha is
// dropped.
D3DCOLOR DisplayColorOf(uint32_t rgba) { return 0xFF000000 | (rgba >> 8); }

void DrawRow(const ClientPlayer& player, float left, float top, float width, float height)
{
    // Sixteen bytes hold the longest 32-bit number, -2147483648, with its terminator.
    char id[16], score[16], ping[16];
    snprintf(id, sizeof id, "%d", player.spec.id);
    snprintf(score, sizeof score, "%d", player.shownScore);
    snprintf(ping, sizeof ping, "%d", player.shownPing);
    const D3DCOLOR text = 0xFFDDDDDD;
    DrawCell(id, left + 8, top, left + width * 0.1f, top + height, text, DT_LEFT);
    DrawCell(player.spec.name, left + width * 0.1f, top, left + width * 0.6f, top + height,
             DisplayColorOf(player.spec.color), DT_LEFT);
    DrawCell(score, left + width * 0.6f, top, left + width * 0.8f, top + height, text, DT_RIGHT);
    DrawCell(ping, left + width * 0.8f, top, left + width - 8, top + height, text, DT_RIGHT);
}

}  // namespace

// A font belongs to the device that created it, so a new device drops it.
void SetOwnListDevice(IDirect3DDevice9* device)
{
    if (device != listDevice)
        ReleaseOwnListFont();
    listDevice = device;
}

// Clearing the pointer makes repeated calls harmless and lets EnsureFont create a new font.
void ReleaseOwnListFont()
{
    if (listFont != nullptr)
        listFont->Release();
    listFont = nullptr;
}

void DrawOwnPlayerList(const char* format, void*)
{
    D3DVIEWPORT9 viewport;
    if (listDevice == nullptr || FAILED(listDevice->GetViewport(&viewport)))
        return;
    // At 1920x1080 a row is 27 pixels high, the font 21 and the list 810 wide, starting at x =
    // 555. Below a height of 560 the 14-pixel minimum applies.
    const float rowHeight = std::max(14.0f, viewport.Height / 40.0f);
    EnsureFont(static_cast<int>(rowHeight * 0.8f));
    const float width = std::min(viewport.Width * 0.9f, rowHeight * 30);
    const float left = (viewport.Width - width) / 2;
    // One row is taken off for the heading: at a height of 1080, 864 / 27 = 32 leaves 31 players.
    const int maxRows = std::max(1, static_cast<int>(viewport.Height * 0.8f / rowHeight) - 1);
    const int listed = CountListedPlayers();
    const int rows = std::min(listed, maxRows);
    const float top = (viewport.Height - (rows + 1) * rowHeight) / 2;

    PrepareBoxStates();
    FillBox(left, top, left + width, top + (rows + 1) * rowHeight, 0xB4000000);
    FillBox(left, top, left + width, top + rowHeight, 0xC8203A60);

    char heading[64];
    // The heading gives the full count, even when fewer rows fit. The format comes from the caller
    // and must take exactly one int.
    snprintf(heading, sizeof heading, format, listed);
    DrawCell(heading, left + 8, top, left + width - 8, top + rowHeight, 0xFFFFFFFF, DT_RIGHT);
    DrawCell("SA-MP", left + 8, top, left + width - 8, top + rowHeight, 0xFFB0C4DE, DT_LEFT);

    int row = 0;
    float y = top + rowHeight;
    // The local player comes first, so it keeps its row when the list is cut short; the others
    // follow by id.
    if (clientWorld.hasLocal && row < rows) {
        DrawRow(clientWorld.local, left, y, width, rowHeight);
        ++row;
        y += rowHeight;
    }
    for (const ClientPlayer& player : clientWorld.players) {
        if (row >= rows)
            break;
        if (!player.connected || player.spec.hidden)
            continue;
        DrawRow(player, left, y, width, rowHeight);
        ++row;
        y += rowHeight;
    }
}

// Text beyond 63 characters is cut off.
void LogPlayerCount(const char* format, int count)
{
    char text[64];
    snprintf(text, sizeof text, format, count);
    RecordSimEvent("client_player_count", EventFields().Str("text", text));
}

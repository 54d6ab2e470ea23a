/*
 * Paints the scene back to front with untextured vertices given directly in pixels: sky, sun,
 * skyline, street, then the status text. Depth testing is off, so the drawing order alone decides
 * what covers what. The shapes rely on the states set by PrepareFlatStates, which both drawing
 * entry points call first. The status font is the one device object kept between frames; it is
 * created on demand, so drawing after a release simply makes it again.
 */
#include "sim/host/backdrop.h"

#include "sim/host/host_d3dx.h"

#include <cmath>
#include <cstdio>

namespace {

// The field order must match the FVF set in PrepareFlatStates: position with rhw, then diffuse
// colour. With rhw at 1, x and y are screen pixels and skip the transforms.
struct SceneVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
};

// The font is cached together with the height it was made for, so a changed viewport height can be
// noticed.
ID3DXFont* statusFont;
int statusFontHeight;

// Takes colour and alpha from the vertices alone, whatever shaders or texture were bound before.
// The previous states are not restored.
void PrepareFlatStates(IDirect3DDevice9* device)
{
    device->SetPixelShader(nullptr);
    device->SetVertexShader(nullptr);
    device->SetTexture(0, nullptr);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
}

// A quad with a top and a bottom colour.
void FillGradient(IDirect3DDevice9* device, float left, float top, float right, float bottom,
                  D3DCOLOR topColor, D3DCOLOR bottomColor)
{
    // Strip order is top left, top right, bottom left, bottom right, which makes two triangles
    // sharing a diagonal.
    const SceneVertex quad[4] = {
        {left, top, 0, 1, topColor}, {right, top, 0, 1, topColor},
        {left, bottom, 0, 1, bottomColor}, {right, bottom, 0, 1, bottomColor},
    };
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(SceneVertex));
}

void FillQuad(IDirect3DDevice9* device, float left, float top, float right, float bottom, D3DCOLOR color)
{
    FillGradient(device, left, top, right, bottom, color, color);
}

void FillDisc(IDirect3DDevice9* device, float cx, float cy, float radius, D3DCOLOR color)
{
    constexpr int segments = 32;
    // The centre plus 33 rim points: the last one repeats the first to close the circle.
    SceneVertex fan[segments + 2];
    fan[0] = {cx, cy, 0, 1, color};
    for (int i = 0; i <= segments; ++i) {
        const float angle = 6.2831853f * i / segments;
        fan[i + 1] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0, 1, color};
    }
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, segments, fan, sizeof(SceneVertex));
}

void DrawSkyline(IDirect3DDevice9* device, float width, float horizon, float unit)
{
    static const float heights[] = {5.5f, 8.0f, 4.0f, 11.0f, 6.5f, 9.0f, 3.5f, 7.5f, 12.5f, 5.0f, 8.5f, 4.5f};
    const int count = sizeof heights / sizeof heights[0];
    // At a width of 1200 a slot is 100 pixels: the first building spans 8 to 92 and the next
    // starts at 108.
    const float slot = width / count;
    for (int i = 0; i < count; ++i) {
        const float left = i * slot + slot * 0.08f;
        const float top = horizon - heights[i] * unit;
        // Darkens every colour channel by 0, 4 or 8. The base channels are all larger than 8, so
        // nothing borrows from its neighbour or from alpha.
        FillQuad(device, left, top, left + slot * 0.84f, horizon, 0xFF2B2F3E - (i % 3) * 0x00040404);
        // The window colour depends on the building and the row's y, not on x, so a row is lit or
        // dark as a whole.
        for (float y = top + unit; y < horizon - unit; y += unit * 1.6f)
            for (float x = left + slot * 0.12f; x < left + slot * 0.72f; x += slot * 0.2f)
                FillQuad(device, x, y, x + slot * 0.08f, y + unit * 0.6f,
                         ((i + static_cast<int>(y)) % 3) ? 0xFFE8C46A : 0xFF454A5C);
    }
}

void DrawStreet(IDirect3DDevice9* device, float width, float height, float horizon, int64_t frame)
{
    FillGradient(device, 0, horizon, width, height, 0xFF4E6B3A, 0xFF2F4424);
    const float roadTop = horizon + (height - horizon) * 0.35f;
    const float roadBottom = horizon + (height - horizon) * 0.75f;
    FillQuad(device, 0, roadTop, width, roadBottom, 0xFF3A3A3E);
    const float dash = width / 16;
    // The dashes move right by a sixteenth of their spacing per frame, 5 pixels at a width of
    // 1280. After 16 frames they have moved one full spacing, so the wrap to zero shows no jump.
    // Starting one spacing left of the screen keeps the left edge filled.
    const float offset = static_cast<float>(frame % 16) * dash / 16;
    const float middle = (roadTop + roadBottom) / 2;
    for (float x = -dash + offset; x < width; x += dash)
        FillQuad(device, x, middle - 2, x + dash * 0.55f, middle + 2, 0xFFF2D14B);
}

bool EnsureStatusFont(IDirect3DDevice9* device, int height)
{
    if (statusFont != nullptr && statusFontHeight == height)
        return true;
    // Frees a font of another height and clears the pointer before it is overwritten; otherwise
    // the old font would leak.
    ReleaseBackdropObjects();
    if (FAILED(CreateHostFont(device, height, &statusFont)))
        return false;
    statusFontHeight = height;
    return true;
}

}  // namespace

void DrawBackdrop(IDirect3DDevice9* device, int64_t frame, const char* status)
{
    D3DVIEWPORT9 viewport;
    device->GetViewport(&viewport);
    const float width = static_cast<float>(viewport.Width);
    const float height = static_cast<float>(viewport.Height);
    const float horizon = height * 0.58f;
    // Building sizes scale with the viewport: at a height of 600 a unit is 10 pixels and the
    // tallest building 125.
    const float unit = height / 60;
    PrepareFlatStates(device);
    FillGradient(device, 0, 0, width, horizon, 0xFF1C3F73, 0xFFE9A45C);
    FillDisc(device, width * 0.78f, horizon * 0.55f, height * 0.07f, 0xFFFFE6A8);
    DrawSkyline(device, width, horizon, unit);
    DrawStreet(device, width, height, horizon, frame);
    // A height of 1080 gives a font height of 30. If creation fails, the scene goes without text
    // and the next frame tries again.
    if (EnsureStatusFont(device, static_cast<int>(height / 45) + 6)) {
        RECT rect = {8, 4, static_cast<LONG>(width), static_cast<LONG>(height)};
        statusFont->DrawTextA(nullptr, status, -1, &rect, DT_LEFT | DT_TOP | DT_NOCLIP, 0xFFFFFFFF);
    }
}

void DrawPointer(IDirect3DDevice9* device, float x, float y)
{
    PrepareFlatStates(device);
    // The tip is at x, y. The larger black triangle goes first, so the white one on top leaves a
    // dark rim that shows against any background.
    const float s = 18;
    const SceneVertex outline[3] = {
        {x - 1, y - 2, 0, 1, 0xFF000000}, {x - 1, y + s + 2, 0, 1, 0xFF000000},
        {x + s * 0.75f + 2, y + s * 0.75f, 0, 1, 0xFF000000}};
    const SceneVertex arrow[3] = {
        {x, y, 0, 1, 0xFFFFFFFF}, {x, y + s, 0, 1, 0xFFFFFFFF},
        {x + s * 0.7f, y + s * 0.7f, 0, 1, 0xFFFFFFFF}};
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, outline, sizeof(SceneVertex));
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, arrow, sizeof(SceneVertex));
}

void ReleaseBackdropObjects()
{
    // Clearing the pointer makes repeated calls harmless and tells EnsureStatusFont to create a
    // new font.
    if (statusFont != nullptr)
        statusFont->Release();
    statusFont = nullptr;
}

#include "render/draw_batch.h"

#include "render/glyph_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int maxVertices = 3 * 4096;  // a full list is submitted before more is appended

IDirect3DDevice9* batchDevice;  // null while no batch is open
int batchDepth;
ColorVertex vertices[maxVertices];
int vertexCount;

void DrawQueuedShapes()
{
    if (vertexCount == 0)
        return;
    PrepareColorDraw(batchDevice);
    batchDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertexCount / 3), vertices,
                                 sizeof(ColorVertex));
    vertexCount = 0;
}

// The whole pixels the triangles can touch, with a pixel to spare on each side.
RECT CoveredBoxOf(const ColorVertex* list, int count)
{
    float left = list[0].x, top = list[0].y, right = list[0].x, bottom = list[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, list[i].x);
        right = std::max(right, list[i].x);
        top = std::min(top, list[i].y);
        bottom = std::max(bottom, list[i].y);
    }
    return RECT{static_cast<LONG>(std::floor(left)) - 1, static_cast<LONG>(std::floor(top)) - 1,
                static_cast<LONG>(std::ceil(right)) + 1, static_cast<LONG>(std::ceil(bottom)) + 1};
}

void DrawTextThroughFont(ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format, uint32_t color)
{
    RECT layoutBox = box;
    font->DrawTextW(nullptr, text, -1, &layoutBox, format, color);
}

// No batch open: drawn now. A clipped text still goes through the glyph collector, which cuts its
// glyphs to the box, so that it looks the same as in a batch whichever D3DX draws it.
void DrawTextAtOnce(ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format, uint32_t color)
{
    IDirect3DDevice9* device = nullptr;
    if ((format & DT_NOCLIP) != 0 || FAILED(font->GetDevice(&device)) || device == nullptr) {
        DrawTextThroughFont(font, text, box, format, color);
        return;
    }
    RECT inked;
    if (StageTextGlyphs(device, font, text, box, format, color, inked)) {
        CommitStagedGlyphs(inked);
        DrawQueuedGlyphs(device);
    } else {
        DrawTextThroughFont(font, text, box, format, color);
    }
    device->Release();
}

}  // namespace

void BeginDrawBatch(IDirect3DDevice9* device)
{
    if (device == nullptr)
        return;
    if (batchDepth == 0)
        batchDevice = device;
    if (batchDevice == device)
        ++batchDepth;
}

void EndDrawBatch()
{
    if (batchDepth == 0)
        return;
    if (--batchDepth > 0)
        return;
    FlushDrawBatch();
    batchDevice = nullptr;
}

void FlushDrawBatch()
{
    if (batchDevice == nullptr)
        return;
    DrawQueuedShapes();
    DrawQueuedGlyphs(batchDevice);
}

IDirect3DDevice9* SuspendDrawBatch()
{
    FlushDrawBatch();
    IDirect3DDevice9* device = batchDevice;
    batchDevice = nullptr;
    return device;
}

void ResumeDrawBatch(IDirect3DDevice9* device)
{
    if (batchDepth > 0 && batchDevice == nullptr)
        batchDevice = device;
}

bool IsBatchingOn(IDirect3DDevice9* device) { return device != nullptr && device == batchDevice; }

bool AppendTriangles(IDirect3DDevice9* device, const ColorVertex* list, int count)
{
    if (!IsBatchingOn(device))
        return false;
    if (count <= 0)
        return true;
    if (HasQueuedGlyphs() && QueuedGlyphsMeet(CoveredBoxOf(list, count)))
        FlushDrawBatch();
    if (count > maxVertices) {
        FlushDrawBatch();
        return false;  // larger than any list: drawn at once by the caller
    }
    if (vertexCount + count > maxVertices)
        FlushDrawBatch();
    std::memcpy(vertices + vertexCount, list, static_cast<size_t>(count) * sizeof(ColorVertex));
    vertexCount += count;
    return true;
}

void DrawBatchedText(ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format, uint32_t color)
{
    RECT inked;
    if (batchDevice == nullptr) {
        DrawTextAtOnce(font, text, box, format, color);
        return;
    }
    if (!StageTextGlyphs(batchDevice, font, text, box, format, color, inked)) {
        FlushDrawBatch();
        DrawTextThroughFont(font, text, box, format, color);
        return;
    }
    if (QueuedGlyphsMeet(inked)) {
        DrawQueuedShapes();
        DrawQueuedGlyphs(batchDevice);  // the staged text stays queued
    }
    CommitStagedGlyphs(inked);
}

void ReleaseDrawBatchObjects()
{
    vertexCount = 0;
    ReleaseGlyphSprite();
}

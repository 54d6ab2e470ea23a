#include "render/glyph_batch.h"

#include "render/d3dx_runtime.h"

#include <d3dx9math.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int maxGlyphs = 4096;  // queued and staged together; a full queue is drawn first
constexpr int maxTexts = 512;

struct QueuedGlyph {
    IDirect3DTexture9* texture;  // referenced while queued
    RECT rect;
    D3DXVECTOR3 center;
    D3DXVECTOR3 position;
    D3DCOLOR color;
};

QueuedGlyph glyphs[maxGlyphs];
bool glyphDrawn[maxGlyphs];
int queuedGlyphs;   // glyphs[0, queuedGlyphs) are queued
int stagedEnd;      // glyphs[queuedGlyphs, stagedEnd) are the staged text
bool stagingOverflowed;
RECT textBoxes[maxTexts];
int queuedTexts;

ID3DXSprite* sprite;
IDirect3DDevice9* spriteDevice;
bool spriteRefused;  // creation failed on spriteDevice: not tried again until the next release
IDirect3DDevice9* stagingDevice;
bool stagingClipped;  // the text being staged is clipped to stagingBox
RECT stagingBox;

void ReleaseGlyphs(int begin, int end)
{
    for (int i = begin; i < end; ++i)
        glyphs[i].texture->Release();
}

// Cuts a glyph's quad to the box of a clipped text, moving the texture rectangle with it (the
// font draws glyphs one texel to a pixel). Microsoft's D3DX hands over glyphs already cut there;
// Wine's hands over whole glyphs past the box's sides, so a clipped label would run under a
// scroll bar or over a border. False when nothing of the glyph is left.
bool ClipGlyphToBox(QueuedGlyph& glyph, const RECT& box)
{
    const float left = glyph.position.x - glyph.center.x;
    const float top = glyph.position.y - glyph.center.y;
    const LONG cutLeft = std::max(0L, static_cast<LONG>(std::ceil(static_cast<float>(box.left) - left)));
    const LONG cutTop = std::max(0L, static_cast<LONG>(std::ceil(static_cast<float>(box.top) - top)));
    const float right = left + static_cast<float>(glyph.rect.right - glyph.rect.left);
    const float bottom = top + static_cast<float>(glyph.rect.bottom - glyph.rect.top);
    const LONG cutRight = std::max(0L, static_cast<LONG>(std::ceil(right - static_cast<float>(box.right))));
    const LONG cutBottom = std::max(0L, static_cast<LONG>(std::ceil(bottom - static_cast<float>(box.bottom))));
    glyph.rect.left += cutLeft;
    glyph.rect.top += cutTop;
    glyph.rect.right -= cutRight;
    glyph.rect.bottom -= cutBottom;
    glyph.position.x += static_cast<float>(cutLeft);
    glyph.position.y += static_cast<float>(cutTop);
    return glyph.rect.left < glyph.rect.right && glyph.rect.top < glyph.rect.bottom;
}

// What a font hands its sprite, kept for later. Fonts only call Draw; the rest answers plainly.
class GlyphCollector final : public ID3DXSprite {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object != nullptr)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetDevice(IDirect3DDevice9** device) override
    {
        if (device == nullptr || stagingDevice == nullptr)
            return D3DERR_INVALIDCALL;
        stagingDevice->AddRef();
        *device = stagingDevice;
        return D3D_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTransform(D3DXMATRIX* transform) override
    {
        if (transform == nullptr)
            return D3DERR_INVALIDCALL;
        *transform = D3DXMATRIX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, 1.0f);
        return D3D_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTransform(const D3DXMATRIX*) override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE SetWorldViewRH(const D3DXMATRIX*, const D3DXMATRIX*) override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE SetWorldViewLH(const D3DXMATRIX*, const D3DXMATRIX*) override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE Begin(DWORD) override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE Draw(IDirect3DTexture9* texture, const RECT* rect, const D3DXVECTOR3* center,
                                   const D3DXVECTOR3* position, D3DCOLOR color) override
    {
        if (texture == nullptr)
            return D3DERR_INVALIDCALL;
        if (stagedEnd == maxGlyphs) {
            stagingOverflowed = true;
            return D3D_OK;
        }
        QueuedGlyph& glyph = glyphs[stagedEnd];
        if (rect != nullptr) {
            glyph.rect = *rect;
        } else {
            D3DSURFACE_DESC desc = {};
            texture->GetLevelDesc(0, &desc);
            glyph.rect = RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
        }
        glyph.center = center != nullptr ? *center : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        glyph.position = position != nullptr ? *position : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
        if (stagingClipped && !ClipGlyphToBox(glyph, stagingBox))
            return D3D_OK;  // wholly outside the text's box
        glyph.color = color;
        glyph.texture = texture;
        texture->AddRef();
        ++stagedEnd;
        return D3D_OK;
    }
    HRESULT STDMETHODCALLTYPE Flush() override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE End() override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE OnLostDevice() override { return D3D_OK; }
    HRESULT STDMETHODCALLTYPE OnResetDevice() override { return D3D_OK; }
};

GlyphCollector collector;

bool EnsureSprite(IDirect3DDevice9* device)
{
    if (spriteDevice == device && (sprite != nullptr || spriteRefused))
        return sprite != nullptr;
    ReleaseGlyphSprite();
    spriteDevice = device;
    CreateSpriteFunction create = GetCreateSpriteFunction();
    ID3DXSprite* created = nullptr;
    if (create == nullptr || FAILED(create(device, &created)) || created == nullptr) {
        spriteRefused = true;
        return false;
    }
    sprite = created;
    return true;
}

// The whole pixels a glyph's quad can touch; one more on each side for the texture filter.
RECT InkedBoxOf(const QueuedGlyph& glyph)
{
    const float left = glyph.position.x - glyph.center.x;
    const float top = glyph.position.y - glyph.center.y;
    return RECT{static_cast<LONG>(std::floor(left)) - 1, static_cast<LONG>(std::floor(top)) - 1,
                static_cast<LONG>(std::ceil(left + static_cast<float>(glyph.rect.right - glyph.rect.left))) + 1,
                static_cast<LONG>(std::ceil(top + static_cast<float>(glyph.rect.bottom - glyph.rect.top))) + 1};
}

void GrowBox(RECT& box, const RECT& part)
{
    if (box.left >= box.right) {
        box = part;
        return;
    }
    box.left = std::min(box.left, part.left);
    box.top = std::min(box.top, part.top);
    box.right = std::max(box.right, part.right);
    box.bottom = std::max(box.bottom, part.bottom);
}

bool BoxesMeet(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every queued glyph once, all of one texture before the next, textures in order of first use.
void SubmitQueuedGlyphs()
{
    std::fill(glyphDrawn, glyphDrawn + queuedGlyphs, false);
    for (int i = 0; i < queuedGlyphs; ++i) {
        if (glyphDrawn[i])
            continue;
        IDirect3DTexture9* texture = glyphs[i].texture;
        for (int j = i; j < queuedGlyphs; ++j) {
            const QueuedGlyph& glyph = glyphs[j];
            if (glyphDrawn[j] || glyph.texture != texture)
                continue;
            sprite->Draw(texture, &glyph.rect, &glyph.center, &glyph.position, glyph.color);
            glyphDrawn[j] = true;
        }
    }
}

// Forgets queued and staged glyphs without drawing them (their textures are let go).
void DiscardQueuedGlyphs()
{
    ReleaseGlyphs(0, stagedEnd);
    queuedGlyphs = stagedEnd = queuedTexts = 0;
}

}  // namespace

bool StageTextGlyphs(IDirect3DDevice9* device, ID3DXFont* font, const wchar_t* text, const RECT& box, DWORD format,
                     uint32_t color, RECT& inked)
{
    inked = RECT{0, 0, 0, 0};
    if (queuedTexts == maxTexts || !EnsureSprite(device))
        return false;
    stagingDevice = device;
    stagingOverflowed = false;
    stagingClipped = (format & DT_NOCLIP) == 0;
    stagingBox = box;
    RECT layoutBox = box;
    font->DrawTextW(&collector, text, -1, &layoutBox, format, color);
    stagingDevice = nullptr;
    stagingClipped = false;
    if (stagingOverflowed) {
        ReleaseGlyphs(queuedGlyphs, stagedEnd);
        stagedEnd = queuedGlyphs;
        return false;
    }
    for (int i = queuedGlyphs; i < stagedEnd; ++i)
        GrowBox(inked, InkedBoxOf(glyphs[i]));
    return true;
}

bool QueuedGlyphsMeet(const RECT& area)
{
    for (int i = 0; i < queuedTexts; ++i) {
        if (BoxesMeet(textBoxes[i], area))
            return true;
    }
    return false;
}

void DrawQueuedGlyphs(IDirect3DDevice9* device)
{
    if (queuedGlyphs > 0 && sprite != nullptr && spriteDevice == device && SUCCEEDED(sprite->Begin(D3DXSPRITE_ALPHABLEND))) {
        SubmitQueuedGlyphs();
        sprite->End();
    }
    ReleaseGlyphs(0, queuedGlyphs);
    const int staged = stagedEnd - queuedGlyphs;
    std::memmove(glyphs, glyphs + queuedGlyphs, static_cast<size_t>(staged) * sizeof glyphs[0]);
    queuedGlyphs = 0;
    stagedEnd = staged;
    queuedTexts = 0;
}

void CommitStagedGlyphs(const RECT& inked)
{
    if (stagedEnd == queuedGlyphs)
        return;  // nothing inked: nothing to draw or to keep clear of
    queuedGlyphs = stagedEnd;
    textBoxes[queuedTexts++] = inked;
}

bool HasQueuedGlyphs() { return queuedGlyphs > 0; }

void ReleaseGlyphSprite()
{
    DiscardQueuedGlyphs();
    if (sprite != nullptr)
        sprite->Release();
    sprite = nullptr;
    spriteDevice = nullptr;
    spriteRefused = false;
}

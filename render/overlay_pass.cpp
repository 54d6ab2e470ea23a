/*
 * Brackets one overlay pass between saving and restoring the game's device state. RunOverlayPass
 * gets the shared state block, captures into it, sets the overlay states, runs the caller's
 * function inside a draw batch and puts everything back. The block is kept from pass to pass and
 * has to go before a device reset, which Direct3D 9 refuses while state blocks are alive.
 */
#include "render/overlay_pass.h"

#include "render/draw_batch.h"

namespace {

IDirect3DStateBlock9* overlayStateBlock;  // null before the first pass and after a release

bool EnsureOverlayStateBlock(IDirect3DDevice9* device)
{
    // The block is not checked against device: after a change of device, ReleaseOverlayStateBlock
    // must run first.
    if (overlayStateBlock != nullptr)
        return true;
    IDirect3DStateBlock9* block = nullptr;
    if (FAILED(device->CreateStateBlock(D3DSBT_ALL, &block)))
        return false;
    overlayStateBlock = block;
    return block != nullptr;
}

}  // namespace

void ApplyOverlayRenderStates(IDirect3DDevice9* device)
{
    // Null shaders select the fixed-function pipeline, so the stage and render states set here
    // take effect.
    device->SetPixelShader(nullptr);
    device->SetVertexShader(nullptr);

    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetRenderState(D3DRS_SCISSORTESTENABLE, FALSE);
    device->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_SRGBWRITEENABLE, FALSE);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN
                                                       | D3DCOLORWRITEENABLE_BLUE | D3DCOLORWRITEENABLE_ALPHA);

    // Stage 0 is set by every primitive draw; a texture the game left on stage 1 must not blend in.
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
}

bool RunOverlayPass(IDirect3DDevice9* device, OverlayDrawFn draw, const void* context)
{
    if (!EnsureOverlayStateBlock(device))
        return false;

    D3DVIEWPORT9 savedViewport = {};
    // Capture refreshes the reused block with the game's current values; without it, Apply would
    // bring back those of an earlier pass.
    overlayStateBlock->Capture();
    device->GetViewport(&savedViewport);

    ApplyOverlayRenderStates(device);
    BeginDrawBatch(device);
    draw(device, context);
    // The batch ends before the restore, so that its triangles are still drawn under the overlay
    // states.
    EndDrawBatch();

    device->SetViewport(&savedViewport);
    overlayStateBlock->Apply();
    return true;
}

void ReleaseOverlayStateBlock()
{
    if (overlayStateBlock != nullptr) {
        overlayStateBlock->Release();
        overlayStateBlock = nullptr;
    }
}

const IDirect3DStateBlock9* OverlayStateBlock() { return overlayStateBlock; }

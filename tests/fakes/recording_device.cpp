/*
 * Implements IDirect3DDevice9 without any graphics hardware: apart from AddRef and Release, the
 * interface's methods note their name and arguments through Record, and tests read the list back
 * with Methods and CallsTo. Viewport, render states, texture stage states and FVF are also kept
 * and can be read back through their getters; the remaining setters accept a value and forget it.
 * Methods that would hand out a Direct3D object null the out pointer and return
 * D3DERR_NOTAVAILABLE, so the code under test takes its failure path. DrawPrimitiveUP additionally
 * copies the vertex bytes, which makes it the draw call whose geometry a test can inspect.
 */
#include "fakes/recording_device.h"

// Lists use separate vertices for each primitive, while strips and fans share them: 10 triangles
// take 30 vertices as a list but 12 as a strip. An unknown type gives 0, so DrawPrimitiveUP then
// copies no bytes.
UINT VertexCountOf(D3DPRIMITIVETYPE type, UINT primitives)
{
    switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return 0;
    }
}

// Keeps the order and the repeats of the recorded list, so a test can compare a whole sequence at
// once.
std::vector<std::string> RecordingDevice::Methods() const
{
    std::vector<std::string> names;
    for (const DeviceCall& call : calls)
        names.push_back(call.method);
    return names;
}

// The match is exact and case-sensitive, and a name that was not called gives an empty list. The
// entries are copies with their vertex bytes, so they stay valid while the device records further
// calls.
std::vector<DeviceCall> RecordingDevice::CallsTo(const std::string& method) const
{
    std::vector<DeviceCall> found;
    for (const DeviceCall& call : calls)
        if (call.method == method)
            found.push_back(call);
    return found;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::QueryInterface(REFIID riid, void** ppvObject)
{
    Record("QueryInterface");
    // The call is already recorded at this point, so a refused null pointer still shows up in the
    // list.
    if (ppvObject == nullptr)
        return E_POINTER;
    // Both interfaces are served by the same pointer. Success adds a reference, which the caller
    // has to give back with Release; any other interface gets a null pointer and E_NOINTERFACE.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDirect3DDevice9)) {
        AddRef();
        *ppvObject = this;
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// Not recorded, so reference counting does not show up in the sequences that Methods returns. The
// interlocked update keeps the count right when several threads use the device.
ULONG STDMETHODCALLTYPE RecordingDevice::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references));
}

// Does not delete the object, even when the count reaches zero; its lifetime belongs to whoever
// created it. The returned count lets a caller see whether references are balanced.
ULONG STDMETHODCALLTYPE RecordingDevice::Release()
{
    return static_cast<ULONG>(InterlockedDecrement(&references));
}

HRESULT STDMETHODCALLTYPE RecordingDevice::TestCooperativeLevel()
{
    Record("TestCooperativeLevel");
    // The result comes from a field rather than a constant: with D3DERR_DEVICELOST in it, the
    // device reports itself as lost. Nothing in these methods changes the field, not even Reset.
    return cooperativeLevel;
}

UINT STDMETHODCALLTYPE RecordingDevice::GetAvailableTextureMem()
{
    Record("GetAvailableTextureMem");
    // No texture memory is modelled, which agrees with CreateTexture refusing every request.
    return 0;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::EvictManagedResources()
{
    Record("EvictManagedResources");
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetDirect3D(IDirect3D9** ppD3D9)
{
    Record("GetDirect3D", ppD3D9);
    // Nulling the out pointer before failing keeps a caller that ignores the result from using or
    // releasing a stale pointer. The other methods that would return an object do the same, and
    // the null check lets a caller pass no out pointer.
    if (ppD3D9 != nullptr)
        *ppD3D9 = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Success is reported, but the structure keeps what the caller had in it. Code that reads the
// capabilities sees its own initial values.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDeviceCaps(D3DCAPS9* pCaps)
{
    Record("GetDeviceCaps", pCaps);
    return D3D_OK;
}

// The mode is not filled in, so the size and format seen by the caller are the ones it put there.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetDisplayMode(UINT iSwapChain, D3DDISPLAYMODE* pMode)
{
    Record("GetDisplayMode", iSwapChain, pMode);
    return D3D_OK;
}

// The parameters, including the focus window, are left as the caller passed them.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetCreationParameters(D3DDEVICE_CREATION_PARAMETERS *pParameters)
{
    Record("GetCreationParameters", pParameters);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetCursorProperties(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap)
{
    Record("SetCursorProperties", XHotSpot, YHotSpot, pCursorBitmap);
    return D3D_OK;
}

void STDMETHODCALLTYPE RecordingDevice::SetCursorPosition(int X, int Y, DWORD Flags)
{
    Record("SetCursorPosition", X, Y, Flags);
}

WINBOOL STDMETHODCALLTYPE RecordingDevice::ShowCursor(WINBOOL bShow)
{
    Record("ShowCursor", bShow);
    // Direct3D returns the previous visibility here; this is a constant 0, whatever earlier calls
    // asked for.
    return 0;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DSwapChain9** pSwapChain)
{
    Record("CreateAdditionalSwapChain", pPresentationParameters, pSwapChain);
    if (pSwapChain != nullptr)
        *pSwapChain = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetSwapChain(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain)
{
    Record("GetSwapChain", iSwapChain, pSwapChain);
    if (pSwapChain != nullptr)
        *pSwapChain = nullptr;
    return D3DERR_NOTAVAILABLE;
}

UINT STDMETHODCALLTYPE RecordingDevice::GetNumberOfSwapChains()
{
    Record("GetNumberOfSwapChains");
    // Zero chains agrees with GetSwapChain, which fails for any index.
    return 0;
}

// Viewport, render states, texture stage states and FVF survive this call, whereas a real device
// returns to its defaults. A test of the code that sets state up again after a reset therefore has
// to look at the recorded calls, not at the values left in the device.
HRESULT STDMETHODCALLTYPE RecordingDevice::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters)
{
    Record("Reset", pPresentationParameters);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::Present(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region)
{
    // Nothing is shown on screen; the entry marks where a frame ended among the recorded calls.
    Record("Present", src_rect, dst_rect, dst_window_override, dirty_region);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer)
{
    Record("GetBackBuffer", iSwapChain, iBackBuffer, Type, ppBackBuffer);
    // There is no back buffer, so code that captures or measures it gets a null surface and an
    // error.
    if (ppBackBuffer != nullptr)
        *ppBackBuffer = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetRasterStatus(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus)
{
    Record("GetRasterStatus", iSwapChain, pRasterStatus);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetDialogBoxMode(WINBOOL bEnableDialogs)
{
    Record("SetDialogBoxMode", bEnableDialogs);
    return D3D_OK;
}

void STDMETHODCALLTYPE RecordingDevice::SetGammaRamp(UINT swapchain_idx, DWORD flags, const D3DGAMMARAMP *ramp)
{
    Record("SetGammaRamp", swapchain_idx, flags, ramp);
}

void STDMETHODCALLTYPE RecordingDevice::GetGammaRamp(UINT iSwapChain, D3DGAMMARAMP* pRamp)
{
    Record("GetGammaRamp", iSwapChain, pRamp);
}

// Refuses whatever size, format or pool is asked for. The arguments are still recorded, so a test
// can check the request, and the caller gets nothing that it would have to release.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle)
{
    Record("CreateTexture", Width, Height, Levels, Usage, Format, Pool, ppTexture, pSharedHandle);
    if (ppTexture != nullptr)
        *ppTexture = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVolumeTexture(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle)
{
    Record("CreateVolumeTexture", Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture, pSharedHandle);
    if (ppVolumeTexture != nullptr)
        *ppVolumeTexture = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::CreateCubeTexture(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle)
{
    Record("CreateCubeTexture", EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture, pSharedHandle);
    if (ppCubeTexture != nullptr)
        *ppCubeTexture = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// With no vertex buffers to be had, geometry has to come from user memory, and DrawPrimitiveUP is
// the call that keeps it for inspection.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool, IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle)
{
    Record("CreateVertexBuffer", Length, Usage, FVF, Pool, ppVertexBuffer, pSharedHandle);
    if (ppVertexBuffer != nullptr)
        *ppVertexBuffer = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Fails like CreateVertexBuffer, so the indexed path from buffers cannot be set up through this
// device either.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle)
{
    Record("CreateIndexBuffer", Length, Usage, Format, Pool, ppIndexBuffer, pSharedHandle);
    if (ppIndexBuffer != nullptr)
        *ppIndexBuffer = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Code that draws into an off-screen target has to cope with a null surface here.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateRenderTarget(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Lockable, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle)
{
    Record("CreateRenderTarget", Width, Height, Format, MultiSample, MultisampleQuality, Lockable, ppSurface, pSharedHandle);
    if (ppSurface != nullptr)
        *ppSurface = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Discard, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle)
{
    Record("CreateDepthStencilSurface", Width, Height, Format, MultiSample, MultisampleQuality, Discard, ppSurface, pSharedHandle);
    if (ppSurface != nullptr)
        *ppSurface = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// No pixels move and neither surface is touched, so null or placeholder pointers are accepted.
HRESULT STDMETHODCALLTYPE RecordingDevice::UpdateSurface(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const POINT *dst_point)
{
    Record("UpdateSurface", src_surface, src_rect, dst_surface, dst_point);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::UpdateTexture(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture)
{
    Record("UpdateTexture", pSourceTexture, pDestinationTexture);
    return D3D_OK;
}

// The destination surface stays unchanged, so a caller that reads it afterwards finds its earlier
// content.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface)
{
    Record("GetRenderTargetData", pRenderTarget, pDestSurface);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetFrontBufferData(UINT iSwapChain, IDirect3DSurface9* pDestSurface)
{
    Record("GetFrontBufferData", iSwapChain, pDestSurface);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::StretchRect(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const RECT *dst_rect, D3DTEXTUREFILTERTYPE filter)
{
    Record("StretchRect", src_surface, src_rect, dst_surface, dst_rect, filter);
    return D3D_OK;
}

// The colour is found only in the recorded call, as no surface content is modelled.
HRESULT STDMETHODCALLTYPE RecordingDevice::ColorFill(IDirect3DSurface9 *surface, const RECT *rect, D3DCOLOR color)
{
    Record("ColorFill", surface, rect, color);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle)
{
    Record("CreateOffscreenPlainSurface", Width, Height, Format, Pool, ppSurface, pSharedHandle);
    if (ppSurface != nullptr)
        *ppSurface = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Takes no reference and does not remember the target. A real device also sets the viewport to the
// full size of a new target 0; here the viewport stays as SetViewport left it.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget)
{
    Record("SetRenderTarget", RenderTargetIndex, pRenderTarget);
    return D3D_OK;
}

// Fails even after SetRenderTarget, so code that saves the current target and restores it later
// has to handle having none.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget)
{
    Record("GetRenderTarget", RenderTargetIndex, ppRenderTarget);
    if (ppRenderTarget != nullptr)
        *ppRenderTarget = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil)
{
    Record("SetDepthStencilSurface", pNewZStencil);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface)
{
    Record("GetDepthStencilSurface", ppZStencilSurface);
    if (ppZStencilSurface != nullptr)
        *ppZStencilSurface = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// BeginScene and EndScene are not checked against each other and succeed in any order; whether
// they are paired has to be read from the recorded sequence.
HRESULT STDMETHODCALLTYPE RecordingDevice::BeginScene()
{
    Record("BeginScene");
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::EndScene()
{
    Record("EndScene");
    return D3D_OK;
}

// Touches no viewport, depth or stencil data; rectangles, flags and values are to be checked in
// the recorded call.
HRESULT STDMETHODCALLTYPE RecordingDevice::Clear(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    Record("Clear", rect_count, rects, flags, color, z, stencil);
    return D3D_OK;
}

// The matrix is not stored, and GetTransform leaves the caller's matrix alone, so a save and
// restore of transforms cannot be checked by value.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix)
{
    Record("SetTransform", state, matrix);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix)
{
    Record("GetTransform", State, pMatrix);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix)
{
    Record("MultiplyTransform", state, matrix);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetViewport(const D3DVIEWPORT9 *viewport)
{
    Record("SetViewport", viewport);
    // Recorded first, so a refused null viewport still appears in the list, while the stored one
    // stays unchanged.
    if (viewport == nullptr)
        return D3DERR_INVALIDCALL;
    // The parameter hides the member of the same name; without this-> the line would not reach the
    // stored viewport.
    this->viewport = *viewport;
    return D3D_OK;
}

// Returns what SetViewport last stored, or the field's starting value before that. Code that saves
// the viewport, changes it and puts it back can be checked by comparing the values.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetViewport(D3DVIEWPORT9* pViewport)
{
    Record("GetViewport", pViewport);
    if (pViewport == nullptr)
        return D3DERR_INVALIDCALL;
    *pViewport = viewport;
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetMaterial(const D3DMATERIAL9 *material)
{
    Record("SetMaterial", material);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetMaterial(D3DMATERIAL9* pMaterial)
{
    Record("GetMaterial", pMaterial);
    return D3D_OK;
}

// Lights are not kept, so GetLight and GetLightEnable cannot report them back and leave their out
// parameters alone.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetLight(DWORD index, const D3DLIGHT9 *light)
{
    Record("SetLight", index, light);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetLight(DWORD Index, D3DLIGHT9* pLight)
{
    Record("GetLight", Index, pLight);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::LightEnable(DWORD Index, WINBOOL Enable)
{
    Record("LightEnable", Index, Enable);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetLightEnable(DWORD Index, WINBOOL* pEnable)
{
    Record("GetLightEnable", Index, pEnable);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetClipPlane(DWORD index, const float *plane)
{
    Record("SetClipPlane", index, plane);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetClipPlane(DWORD Index, float* pPlane)
{
    Record("GetClipPlane", Index, pPlane);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetRenderState(D3DRENDERSTATETYPE State, DWORD Value)
{
    Record("SetRenderState", State, Value);
    // Keeps only the latest value for a state: after D3DRS_ZENABLE is set to 0 and back to 1 the
    // map holds 1, while the list holds both calls.
    renderStates[State] = Value;
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue)
{
    Record("GetRenderState", State, pValue);
    if (pValue == nullptr)
        return D3DERR_INVALIDCALL;
    // A state missing from the map reads as 0, not as the Direct3D default: D3DRS_ZWRITEENABLE is
    // TRUE on a new device but gives 0 here unless it was set. Using find keeps a mere query from
    // adding an entry.
    auto found = renderStates.find(State);
    *pValue = found == renderStates.end() ? 0 : found->second;
    return D3D_OK;
}

// State blocks are not available, so code that preserves device state has to save it through the
// individual getters or do without.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateStateBlock(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB)
{
    Record("CreateStateBlock", Type, ppSB);
    if (ppSB != nullptr)
        *ppSB = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Starts no recording mode. State set between this call and EndStateBlock changes the stored
// values at once, whereas a real device would only collect it for the block.
HRESULT STDMETHODCALLTYPE RecordingDevice::BeginStateBlock()
{
    Record("BeginStateBlock");
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::EndStateBlock(IDirect3DStateBlock9** ppSB)
{
    // Fails although BeginStateBlock succeeds, so a caller has to check this result too.
    Record("EndStateBlock", ppSB);
    if (ppSB != nullptr)
        *ppSB = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetClipStatus(const D3DCLIPSTATUS9 *clip_status)
{
    Record("SetClipStatus", clip_status);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetClipStatus(D3DCLIPSTATUS9* pClipStatus)
{
    Record("GetClipStatus", pClipStatus);
    return D3D_OK;
}

// Does not give back what SetTexture received. A real device would return the bound texture with a
// reference added; here the pointer is null and there is nothing to release.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture)
{
    Record("GetTexture", Stage, ppTexture);
    if (ppTexture != nullptr)
        *ppTexture = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Takes no reference, so binding does not keep a texture alive. Null, which unbinds the stage, is
// accepted like any other pointer.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture)
{
    Record("SetTexture", Stage, pTexture);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue)
{
    Record("GetTextureStageState", Stage, Type, pValue);
    if (pValue == nullptr)
        return D3DERR_INVALIDCALL;
    // The key is stage and type together, so D3DTSS_COLOROP of stage 0 and of stage 1 are separate
    // entries. As with render states, a missing entry reads as 0 instead of the Direct3D default.
    auto found = textureStageStates.find({Stage, Type});
    *pValue = found == textureStageStates.end() ? 0 : found->second;
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value)
{
    Record("SetTextureStageState", Stage, Type, Value);
    // Overwrites the earlier value for this stage and type, so a restore can be checked through
    // the getter while the list shows the steps.
    textureStageStates[{Stage, Type}] = Value;
    return D3D_OK;
}

// Sampler states are not stored, unlike texture stage states: *pValue keeps what the caller had in
// it, even after SetSamplerState.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue)
{
    Record("GetSamplerState", Sampler, Type, pValue);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value)
{
    Record("SetSamplerState", Sampler, Type, Value);
    return D3D_OK;
}

// Success is reported for any state combination, and the number of passes is left unset.
HRESULT STDMETHODCALLTYPE RecordingDevice::ValidateDevice(DWORD* pNumPasses)
{
    Record("ValidateDevice", pNumPasses);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetPaletteEntries(UINT palette_idx, const PALETTEENTRY *entries)
{
    Record("SetPaletteEntries", palette_idx, entries);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetPaletteEntries(UINT PaletteNumber, PALETTEENTRY* pEntries)
{
    Record("GetPaletteEntries", PaletteNumber, pEntries);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetCurrentTexturePalette(UINT PaletteNumber)
{
    Record("SetCurrentTexturePalette", PaletteNumber);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetCurrentTexturePalette(UINT *PaletteNumber)
{
    Record("GetCurrentTexturePalette", PaletteNumber);
    return D3D_OK;
}

// The rectangle is not stored, so GetScissorRect cannot return it. Clipping has to be checked in
// the recorded calls.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetScissorRect(const RECT *rect)
{
    Record("SetScissorRect", rect);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetScissorRect(RECT* pRect)
{
    Record("GetScissorRect", pRect);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetSoftwareVertexProcessing(WINBOOL bSoftware)
{
    Record("SetSoftwareVertexProcessing", bSoftware);
    return D3D_OK;
}

WINBOOL STDMETHODCALLTYPE RecordingDevice::GetSoftwareVertexProcessing()
{
    Record("GetSoftwareVertexProcessing");
    // Does not follow SetSoftwareVertexProcessing; the answer stays 0.
    return 0;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetNPatchMode(float nSegments)
{
    Record("SetNPatchMode", nSegments);
    return D3D_OK;
}

float STDMETHODCALLTYPE RecordingDevice::GetNPatchMode()
{
    Record("GetNPatchMode");
    // Zero means that N-patches are off, whatever SetNPatchMode was given.
    return 0;
}

// Only the range is recorded. The vertices would come from a stream source, which this device does
// not keep, so the entry gets no vertex bytes.
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount)
{
    Record("DrawPrimitive", PrimitiveType, StartVertex, PrimitiveCount);
    return D3D_OK;
}

// Like DrawPrimitive, this notes the numbers but resolves no vertices or indices.
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex, UINT NumVertices, UINT startIndex, UINT primCount)
{
    Record("DrawIndexedPrimitive", PrimitiveType, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex, primCount);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride)
{
    // Record returns the entry it made, which lets the vertex bytes be attached below. No other
    // Record call should come in between, as a growing list may move its entries.
    DeviceCall& call = Record("DrawPrimitiveUP", primitive_type, primitive_count, data, stride);
    // A null pointer is refused, but its entry stays in the list with no vertex bytes.
    if (data == nullptr)
        return D3DERR_INVALIDCALL;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The caller's buffer has to last only for the duration of the call, so the bytes are copied
    // now. Two triangles as a list with a stride of 20 make 6 * 20 = 120 bytes.
    call.data.assign(bytes, bytes + VertexCountOf(primitive_type, primitive_count) * stride);
    return D3D_OK;
}

// Copies neither vertices nor indices, unlike DrawPrimitiveUP. The recorded pointers may be stale
// once the caller returns and should not be followed later; null data is accepted here.
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride)
{
    Record("DrawIndexedPrimitiveUP", primitive_type, min_vertex_idx, vertex_count, primitive_count, index_data, index_format, data, stride);
    return D3D_OK;
}

// No vertices are transformed, and the destination buffer stays as it was.
HRESULT STDMETHODCALLTYPE RecordingDevice::ProcessVertices(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags)
{
    Record("ProcessVertices", SrcStartIndex, DestIndex, VertexCount, pDestBuffer, pVertexDecl, Flags);
    return D3D_OK;
}

// Fails, so code that needs a vertex format has SetFVF as the route that works and can be read
// back.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9 *elements, IDirect3DVertexDeclaration9 **declaration)
{
    Record("CreateVertexDeclaration", elements, declaration);
    if (declaration != nullptr)
        *declaration = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexDeclaration(IDirect3DVertexDeclaration9* pDecl)
{
    Record("SetVertexDeclaration", pDecl);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexDeclaration(IDirect3DVertexDeclaration9** ppDecl)
{
    Record("GetVertexDeclaration", ppDecl);
    if (ppDecl != nullptr)
        *ppDecl = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetFVF(DWORD FVF)
{
    Record("SetFVF", FVF);
    // Kept for GetFVF, so code that saves the format, draws with its own and restores it can be
    // checked.
    fvf = FVF;
    return D3D_OK;
}

// Gives the last format passed to SetFVF, or the field's starting value if there was none; a null
// pointer is refused after being recorded.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetFVF(DWORD* pFVF)
{
    Record("GetFVF", pFVF);
    if (pFVF == nullptr)
        return D3DERR_INVALIDCALL;
    *pFVF = fvf;
    return D3D_OK;
}

// The byte code is not read or validated; any shader is refused, which sends the caller down its
// path without shaders.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateVertexShader(const DWORD *byte_code, IDirect3DVertexShader9 **shader)
{
    Record("CreateVertexShader", byte_code, shader);
    if (shader != nullptr)
        *shader = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Null, which selects fixed-function processing, is accepted like any shader, and no reference is
// taken.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShader(IDirect3DVertexShader9* pShader)
{
    Record("SetVertexShader", pShader);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShader(IDirect3DVertexShader9** ppShader)
{
    Record("GetVertexShader", ppShader);
    if (ppShader != nullptr)
        *ppShader = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// The float values are not copied, only the arguments are recorded. count is in registers of four
// floats, so 2 stands for 8 values.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShaderConstantF(UINT reg_idx, const float *data, UINT count)
{
    Record("SetVertexShaderConstantF", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    Record("GetVertexShaderConstantF", StartRegister, pConstantData, Vector4fCount);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShaderConstantI(UINT reg_idx, const int *data, UINT count)
{
    Record("SetVertexShaderConstantI", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    Record("GetVertexShaderConstantI", StartRegister, pConstantData, Vector4iCount);
    return D3D_OK;
}

// For boolean constants count is the number of single values, not groups of four.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetVertexShaderConstantB(UINT reg_idx, const WINBOOL *data, UINT count)
{
    Record("SetVertexShaderConstantB", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetVertexShaderConstantB(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount)
{
    Record("GetVertexShaderConstantB", StartRegister, pConstantData, BoolCount);
    return D3D_OK;
}

// The buffer, offset and stride are not stored, and no reference is added to the buffer.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes, UINT Stride)
{
    Record("SetStreamSource", StreamNumber, pStreamData, OffsetInBytes, Stride);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* OffsetInBytes, UINT* pStride)
{
    Record("GetStreamSource", StreamNumber, ppStreamData, OffsetInBytes, pStride);
    // Only the buffer pointer is nulled; offset and stride keep what the caller put there, so they
    // mean nothing after this failure.
    if (ppStreamData != nullptr)
        *ppStreamData = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetStreamSourceFreq(UINT StreamNumber, UINT Divider)
{
    Record("SetStreamSourceFreq", StreamNumber, Divider);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetStreamSourceFreq(UINT StreamNumber, UINT* Divider)
{
    Record("GetStreamSourceFreq", StreamNumber, Divider);
    return D3D_OK;
}

// Accepts null, which clears the index buffer; GetIndices fails either way.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetIndices(IDirect3DIndexBuffer9* pIndexData)
{
    Record("SetIndices", pIndexData);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetIndices(IDirect3DIndexBuffer9** ppIndexData)
{
    Record("GetIndices", ppIndexData);
    if (ppIndexData != nullptr)
        *ppIndexData = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// Refused in the same way as vertex shaders, so code with a pixel effect has to draw without it.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreatePixelShader(const DWORD *byte_code, IDirect3DPixelShader9 **shader)
{
    Record("CreatePixelShader", byte_code, shader);
    if (shader != nullptr)
        *shader = nullptr;
    return D3DERR_NOTAVAILABLE;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShader(IDirect3DPixelShader9* pShader)
{
    Record("SetPixelShader", pShader);
    return D3D_OK;
}

// Fails rather than reporting success with a null shader, so saving code cannot read this as no
// shader being set.
HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShader(IDirect3DPixelShader9** ppShader)
{
    Record("GetPixelShader", ppShader);
    if (ppShader != nullptr)
        *ppShader = nullptr;
    return D3DERR_NOTAVAILABLE;
}

// As with vertex constants, the values behind the pointer are not kept, and
// GetPixelShaderConstantF does not return them.
HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShaderConstantF(UINT reg_idx, const float *data, UINT count)
{
    Record("SetPixelShaderConstantF", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShaderConstantF(UINT StartRegister, float* pConstantData, UINT Vector4fCount)
{
    Record("GetPixelShaderConstantF", StartRegister, pConstantData, Vector4fCount);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShaderConstantI(UINT reg_idx, const int *data, UINT count)
{
    Record("SetPixelShaderConstantI", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShaderConstantI(UINT StartRegister, int* pConstantData, UINT Vector4iCount)
{
    Record("GetPixelShaderConstantI", StartRegister, pConstantData, Vector4iCount);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::SetPixelShaderConstantB(UINT reg_idx, const WINBOOL *data, UINT count)
{
    Record("SetPixelShaderConstantB", reg_idx, data, count);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::GetPixelShaderConstantB(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount)
{
    Record("GetPixelShaderConstantB", StartRegister, pConstantData, BoolCount);
    return D3D_OK;
}

// Patches are neither built nor cached by handle, so DeletePatch succeeds for any handle, known or
// not.
HRESULT STDMETHODCALLTYPE RecordingDevice::DrawRectPatch(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info)
{
    Record("DrawRectPatch", handle, segment_count, patch_info);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::DrawTriPatch(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info)
{
    Record("DrawTriPatch", handle, segment_count, patch_info);
    return D3D_OK;
}

HRESULT STDMETHODCALLTYPE RecordingDevice::DeletePatch(UINT Handle)
{
    Record("DeletePatch", Handle);
    return D3D_OK;
}

// Direct3D allows a null ppQuery to ask whether a query type is supported. D3DERR_NOTAVAILABLE is
// the answer for unsupported, so this result fits that use as well as a real creation.
HRESULT STDMETHODCALLTYPE RecordingDevice::CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery)
{
    Record("CreateQuery", Type, ppQuery);
    if (ppQuery != nullptr)
        *ppQuery = nullptr;
    return D3DERR_NOTAVAILABLE;
}

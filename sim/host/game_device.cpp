/*
 * Owns the Direct3D interface, the device and a single set of present parameters that serves both
 * creation and every later reset. CreateGameDevice has to succeed before ResetGameDevice or
 * SaveBackBufferPng is called, as both go straight through the device pointer.
 * GamePresentParameters hands out the address of the shared set, so a holder of that pointer also
 * sees a size set later.
 */
#include "sim/host/game_device.h"

#include "sim/common/event_sink.h"

#include "sim/host/host_d3dx.h"

namespace {

IDirect3D9* direct3D;
IDirect3DDevice9* device;
D3DPRESENT_PARAMETERS presentParameters;

}  // namespace

bool CreateGameDevice(HWND window, int width, int height)
{
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (direct3D == nullptr) {
        RecordSimEvent("device_created", EventFields().Bool("direct3d", false));
        return false;
    }
    presentParameters = D3DPRESENT_PARAMETERS{};
    presentParameters.Windowed = TRUE;
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    presentParameters.BackBufferWidth = width;
    presentParameters.BackBufferHeight = height;
    presentParameters.BackBufferCount = 1;
    presentParameters.hDeviceWindow = window;
    // The device creates this depth buffer itself and makes it anew on a reset; clearing depth in
    // each frame relies on it.
    presentParameters.EnableAutoDepthStencil = TRUE;
    presentParameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    // Present does not wait for the display's refresh, which leaves the frame rate to the
    // session's own pacing.
    presentParameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT result = direct3D->CreateDevice(
        D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING,
        &presentParameters, &device);
    RecordSimEvent("device_created", EventFields().Hex("result", static_cast<uint32_t>(result))
                                         .Int("width", width).Int("height", height));
    return SUCCEEDED(result);
}

void ReleaseGameDevice()
{
    if (device != nullptr)
        device->Release();
    if (direct3D != nullptr)
        direct3D->Release();
    // Cleared pointers let a second call do nothing and make DeviceReferenceCount return 0.
    device = nullptr;
    direct3D = nullptr;
}

IDirect3DDevice9* GameDevice() { return device; }

long DeviceReferenceCount()
{
    if (device == nullptr)
        return 0;
    // COM has no call that only reads the count, but Release returns the new one: a count of 3
    // goes to 4 and back to 3.
    device->AddRef();
    return static_cast<long>(device->Release());
}
D3DPRESENT_PARAMETERS* GamePresentParameters() { return &presentParameters; }

void SetBackBufferSize(int width, int height)
{
    presentParameters.BackBufferWidth = width;
    presentParameters.BackBufferHeight = height;
}

HRESULT ResetGameDevice()
{
    const HRESULT result = device->Reset(&presentParameters);
    RecordSimEvent("device_reset", EventFields().Hex("result", static_cast<uint32_t>(result))
                                       .Bool("ok", SUCCEEDED(result))
                                       .Int("width", presentParameters.BackBufferWidth)
                                       .Int("height", presentParameters.BackBufferHeight));
    return result;
}

bool SaveBackBufferPng(const std::string& path)
{
    IDirect3DSurface9* backBuffer = nullptr;
    IDirect3DSurface9* copy = nullptr;
    D3DSURFACE_DESC description;
    bool saved = false;
    // GetRenderTargetData copies only into a system-memory surface of the same size and format, so
    // the copy is made from the back buffer's own description.
    if (SUCCEEDED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) &&
        SUCCEEDED(backBuffer->GetDesc(&description)) &&
        SUCCEEDED(device->CreateOffscreenPlainSurface(description.Width, description.Height,
                                                      description.Format, D3DPOOL_SYSTEMMEM,
                                                      &copy, nullptr)) &&
        SUCCEEDED(device->GetRenderTargetData(backBuffer, copy)))
        saved = SaveSurfaceAsPng(copy, path);
    // Reached whichever step failed. A back buffer reference kept past this point would make the
    // next Reset fail.
    if (copy != nullptr)
        copy->Release();
    if (backBuffer != nullptr)
        backBuffer->Release();
    return saved;
}

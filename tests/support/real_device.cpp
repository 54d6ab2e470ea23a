/*
 * Gives render tests a real Direct3D 9 device and turns what they draw into pixels that can be
 * measured or saved as PNG. The fixture keeps one window and device in static members for a whole
 * test suite. A drawing callback runs inside one scene on a cleared target, the target is copied
 * into system memory, and the copy is read into an Image or written to disk. Render releases that
 * copy itself; the functions that return a surface leave the release to their caller.
 */
#include "support/real_device.h"

#include "render/overlay_pass.h"
#include "render/d3dx_runtime.h"
#include "render/draw_batch.h"
#include "render/fonts.h"
#include "render/typeface.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace real_device {

// Bounds of the pixels brighter than the threshold inside x0..x1-1 and y0..y1-1. The edges found
// are inclusive, so a single lit pixel has left equal to right. With nothing lit the Extent keeps
// its initial values.
Extent LitExtent(const Image& image, UINT x0, UINT y0, UINT x1, UINT y1, uint32_t darkest)
{
    Extent e;
    for (UINT y = y0; y < y1; ++y) {
        for (UINT x = x0; x < x1; ++x) {
            const uint32_t p = image.At(x, y);
            // One channel above the threshold is enough: with darkest 0x10, 0xFF101010 is skipped
            // and 0xFF101110 counts. The alpha byte is ignored.
            if ((p >> 16 & 0xFF) <= darkest && (p >> 8 & 0xFF) <= darkest && (p & 0xFF) <= darkest)
                continue;
            ++e.lit;
            e.left = std::min<int>(e.left, x);
            e.right = std::max<int>(e.right, x);
            e.top = std::min<int>(e.top, y);
            e.bottom = std::max<int>(e.bottom, y);
        }
    }
    return e;
}

// A window and a HAL device with software vertex processing, as the game runs windowed.
bool RealDevice::Create()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ScoreboardRenderTest";
    RegisterClassA(&windowClass);
    // A popup has no border or caption, so its client area is exactly the size of the back buffer.
    window = CreateWindowExA(0, windowClass.lpszClassName, "render test", WS_POPUP | WS_VISIBLE, 0, 0,
                             frameWidth, frameHeight, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return Fail("CreateWindowExA", GetLastError());
    d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (d3d == nullptr)
        return Fail("Direct3DCreate9", 0);
    params.Windowed = TRUE;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferWidth = frameWidth;
    params.BackBufferHeight = frameHeight;
    params.BackBufferCount = 1;
    params.hDeviceWindow = window;
    params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    HRESULT result = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &device);
    // Fail records the step and code and returns false, so this expression is the result either
    // way.
    return SUCCEEDED(result) || Fail("CreateDevice", static_cast<DWORD>(result));
}
bool RealDevice::Fail(const char* step, DWORD code)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s failed (0x%08lX)", step, static_cast<unsigned long>(code));
    failure = text;
    return false;
}

void RealDevice::Destroy()
{
    // The reverse of the order of creation. The null checks let this run after a Create that
    // stopped halfway, and the reset at the end makes a second call harmless.
    if (device != nullptr)
        device->Release();
    if (d3d != nullptr)
        d3d->Release();
    if (window != nullptr)
        DestroyWindow(window);
    *this = RealDevice{};
}

// The render target copied into system memory; the caller releases it.
IDirect3DSurface9* CopyRenderTarget(IDirect3DDevice9* device)
{
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    if (FAILED(device->GetRenderTarget(0, &target)))
        return nullptr;
    D3DSURFACE_DESC desc;
    target->GetDesc(&desc);
    // GetRenderTargetData needs a system-memory surface of the target's own size and format. If
    // the transfer fails, the blank copy is released and the caller gets null.
    if (SUCCEEDED(device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                                      nullptr)) &&
        FAILED(device->GetRenderTargetData(target, copy))) {
        copy->Release();
        copy = nullptr;
    }
    target->Release();
    return copy;
}

// A null surface or a failed lock gives an Image without pixels. Pixels are taken as four bytes
// each, so only 32-bit formats fit.
Image ReadSurface(IDirect3DSurface9* surface)
{
    Image image;
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (surface == nullptr || FAILED(surface->GetDesc(&desc)) ||
        FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return image;
    image.width = desc.Width;
    image.height = desc.Height;
    image.pixels.resize(desc.Width * desc.Height);
    // Row by row, because the pitch may exceed the row's bytes: at width 100 and pitch 512, row 2
    // is read from byte 1024 and lands at pixel 200.
    for (UINT y = 0; y < desc.Height; ++y)
        std::memcpy(&image.pixels[y * desc.Width], static_cast<const char*>(locked.pBits) + y * locked.Pitch,
                    desc.Width * 4);
    surface->UnlockRect();
    return image;
}

// One overlay frame on a black target; returns the target's copy in system memory.
IDirect3DSurface9* RenderToSurface(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw)
{
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    ApplyOverlayRenderStates(device);  // what the frame hook's pass sets before drawing
    draw(device);
    device->EndScene();
    return CopyRenderTarget(device);
}

IDirect3DSurface9* RenderToSurfaceOfSize(IDirect3DDevice9* device, UINT width, UINT height,
                                         const std::function<void(IDirect3DDevice9*)>& draw)
{
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* previous = nullptr;
    if (FAILED(device->CreateRenderTarget(width, height, D3DFMT_X8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target,
                                          nullptr)))
        return nullptr;
    device->GetRenderTarget(0, &previous);
    device->SetRenderTarget(0, target);  // the viewport becomes the whole target
    IDirect3DSurface9* copy = RenderToSurface(device, draw);
    // Setting the target back also resets the viewport to that target's full size, so later frames
    // are not drawn at this one's.
    device->SetRenderTarget(0, previous);
    if (previous != nullptr)
        previous->Release();
    target->Release();
    return copy;
}

Image Render(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw)
{
    IDirect3DSurface9* copy = RenderToSurface(device, draw);
    Image image = ReadSurface(copy);
    if (copy != nullptr)
        copy->Release();
    return image;
}

std::string ExeFolder()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // Keeps the trailing separator: C:\a\bin\t.exe gives C:\a\bin\. Callers append relative paths
    // directly.
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// Screenshots go to $SCOREBOARD_OUT, else build/out/pictures (build/bin's sibling out/).
std::string ScreenshotFolder()
{
    const char* out = std::getenv("SCOREBOARD_OUT");
    std::string folder = out != nullptr && out[0] != '\0' ? std::string(out) + "\\" : ExeFolder() + "..\\out\\pictures\\";
    // CreateDirectoryA makes one level at a time, so the parent comes first. A folder that already
    // exists only makes the call fail, which is ignored.
    CreateDirectoryA((ExeFolder() + "..\\out").c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// D3DX's PNG writer, test code only, looked up like the plug-in looks up its fonts.
bool SaveSurfacePng(IDirect3DSurface9* surface, const std::string& path)
{
    using SaveFunction = HRESULT(WINAPI*)(const char*, D3DXIMAGE_FILEFORMAT, IDirect3DSurface9*, const PALETTEENTRY*,
                                          const RECT*);
    HMODULE d3dx = LoadLibraryA("d3dx9_43.dll");
    auto save = d3dx != nullptr ? reinterpret_cast<SaveFunction>(GetProcAddress(d3dx, "D3DXSaveSurfaceToFileA"))
                                : nullptr;
    return save != nullptr && SUCCEEDED(save(path.c_str(), D3DXIFF_PNG, surface, nullptr, nullptr));
}

std::string FaceOf(ID3DXFont* font)
{
    // Asks GDI which face is really selected, which may be a substitute for the one requested. The
    // zeroed buffer gives an empty name without a DC.
    char face[LF_FACESIZE] = {};
    HDC dc = font->GetDC();
    if (dc != nullptr)
        GetTextFaceA(dc, LF_FACESIZE, face);
    return face;
}

void RealDeviceTest::SetUpTestSuite()
{
    UseAddFontFunction(AddFontMemResourceEx);
    ForgetCreateFontFunction();
    created = real.Create();
}

void RealDeviceTest::TearDownTestSuite()
{
    // Objects made on the device go before the device itself.
    ReleaseDrawBatchObjects();
    ReleaseScoreboardFonts();
    ReleaseUiFonts();
    real.Destroy();
}

void RealDeviceTest::SetUp()
{
    // Device creation runs once per suite and only stores its outcome; the assertion here makes
    // each test report the failed step instead of drawing on a null device.
    ASSERT_TRUE(created) << real.failure;
    ForgetCreateFontFunction();
}

void RealDeviceTest::CreateBothSets(float scale)
{
    CreateScoreboardFonts(Device(), scale);
    CreateUiFonts(Device(), scale);
}

RealDevice RealDeviceTest::real;
bool RealDeviceTest::created;

}  // namespace real_device

/*
 * Gives the host a font and PNG files without linking against D3DX. Each D3DX function is looked
 * up by name on first use and the result is kept for the rest of the run. When the font function
 * is absent the caller gets an error code; when the save function is absent, the surface is copied
 * into a packed buffer and encoded through WIC.
 */
#include "sim/host/host_d3dx.h"

#include "sim/common/d3dx_lookup.h"

#include <wincodec.h>

#include <vector>

namespace {

// Copies the surface's pixels into a tightly packed 32-bit BGRA buffer, alpha forced opaque.
bool ReadSurfacePixels(IDirect3DSurface9* surface, UINT& width, UINT& height, std::vector<BYTE>& pixels)
{
    // The copy takes four bytes per pixel without looking at the format, so the caller must pass a
    // 32-bit surface that can be locked.
    D3DSURFACE_DESC description;
    D3DLOCKED_RECT locked;
    if (FAILED(surface->GetDesc(&description)) || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return false;
    width = description.Width;
    height = description.Height;
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (UINT y = 0; y < height; ++y) {
        // Source rows are Pitch bytes apart, which may be more than width * 4. With width 100 and
        // a pitch of 512, row 2 is read at byte 1024 and written at byte 800.
        const BYTE* row = static_cast<const BYTE*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
        BYTE* out = &pixels[static_cast<size_t>(y) * width * 4];
        for (UINT x = 0; x < width * 4; x += 4) {
            out[x] = row[x];
            out[x + 1] = row[x + 1];
            out[x + 2] = row[x + 2];
            // The fourth byte of an X8R8G8B8 pixel has no defined meaning; taken as alpha it could
            // make the picture transparent.
            out[x + 3] = 0xFF;
        }
    }
    surface->UnlockRect();
    return true;
}

bool EncodePngWithWic(const std::string& path, UINT width, UINT height, std::vector<BYTE>& pixels)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    // SetPixelFormat may replace this with the nearest format the encoder supports, so it is
    // compared again before the BGRA bytes are written.
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const std::wstring widePath(path.begin(), path.end());
    // The chain stops at the first failure and leaves later pointers null. The order matters: the
    // stream before the encoder, size and format before the pixels, and the frame's commit before
    // the encoder's.
    const bool written =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(widePath.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
        format == GUID_WICPixelFormat32bppBGRA &&
        SUCCEEDED(frame->WritePixels(height, width * 4, static_cast<UINT>(pixels.size()), pixels.data())) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    // Runs after success and failure alike, releasing whatever was created, from the frame back to
    // the factory.
    for (IUnknown* object : {static_cast<IUnknown*>(frame), static_cast<IUnknown*>(encoder),
                             static_cast<IUnknown*>(stream), static_cast<IUnknown*>(factory)})
        if (object != nullptr)
            object->Release();
    return written;
}

}  // namespace

bool IsHostD3dxAvailable() { return SimD3dxRuntime() != nullptr; }

HRESULT CreateHostFont(IDirect3DDevice9* device, int height, ID3DXFont** font)
{
    // The static keeps a failed lookup too, so a runtime that appears later is not noticed.
    static const auto create = FindD3dxFunction<D3dxCreateFontFunction>("D3DXCreateFontA");
    if (create == nullptr)
        return E_NOTIMPL;
    return create(device, height, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                  DEFAULT_PITCH, "Arial", font);
}

bool SaveSurfaceAsPng(IDirect3DSurface9* surface, const std::string& path)
{
    using SaveFunction = HRESULT(WINAPI*)(LPCSTR, D3DXIMAGE_FILEFORMAT, IDirect3DSurface9*, const PALETTEENTRY*,
                                          const RECT*);
    static const auto save = FindD3dxFunction<SaveFunction>("D3DXSaveSurfaceToFileA");
    // Where D3DX is present its result is final: a failed save is not tried again through WIC.
    if (save != nullptr)
        return SUCCEEDED(save(path.c_str(), D3DXIFF_PNG, surface, nullptr, nullptr));
    UINT width = 0, height = 0;
    std::vector<BYTE> pixels;
    return ReadSurfacePixels(surface, width, height, pixels) && EncodePngWithWic(path, width, height, pixels);
}

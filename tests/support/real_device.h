// A real Direct3D 9 device for the drawing tests: a small window of our own, one overlay frame
// drawn as the frame hook's pass draws it, and the render target read back pixel by pixel.
#pragma once

#include <windows.h>
#include <d3d9.h>
#include <d3dx9core.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace real_device {

constexpr UINT frameWidth = 640;
constexpr UINT frameHeight = 360;
constexpr uint32_t black = 0x000000;

struct Image {
    UINT width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(UINT x, UINT y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

// The lit area of a region: pixels with a channel above `darkest` (0: anything not black).
struct Extent {
    int lit = 0;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};
Extent LitExtent(const Image& image, UINT x0, UINT y0, UINT x1, UINT y1, uint32_t darkest = 0);

// A window and a HAL device with software vertex processing, as the game runs windowed.
struct RealDevice {
    HWND window = nullptr;
    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    D3DPRESENT_PARAMETERS params = {};
    std::string failure;  // what went wrong in Create

    bool Create();
    bool Fail(const char* step, DWORD code);
    void Destroy();
};

// The render target copied into system memory; the caller releases it.
IDirect3DSurface9* CopyRenderTarget(IDirect3DDevice9* device);
Image ReadSurface(IDirect3DSurface9* surface);
// One overlay frame on a black target; returns the target's copy in system memory.
IDirect3DSurface9* RenderToSurface(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw);
// The same on a render target of its own of width x height (the viewport follows it).
IDirect3DSurface9* RenderToSurfaceOfSize(IDirect3DDevice9* device, UINT width, UINT height,
                                         const std::function<void(IDirect3DDevice9*)>& draw);
Image Render(IDirect3DDevice9* device, const std::function<void(IDirect3DDevice9*)>& draw);

std::string ExeFolder();
// Screenshots go to $SCOREBOARD_OUT, else build/out/pictures.
std::string ScreenshotFolder();
// D3DX's PNG writer, test code only, looked up like the plug-in looks up its fonts.
bool SaveSurfacePng(IDirect3DSurface9* surface, const std::string& path);
std::string FaceOf(ID3DXFont* font);

// One device for a whole suite; fonts are released with it.
class RealDeviceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    IDirect3DDevice9* Device() const { return real.device; }
    void CreateBothSets(float scale);

    static RealDevice real;
    static bool created;
};

}  // namespace real_device

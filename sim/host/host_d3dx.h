// The host's own use of D3DX (its status text, PNG screenshots), resolved at run time so that
// the game also starts where a scenario hides every D3DX runtime from the process. Without it
// the status line is left out and screenshots are encoded through WIC instead.
#pragma once

#include <d3dx9.h>

#include <string>

// Whether d3dx9_43.dll could be loaded into this process.
bool IsHostD3dxAvailable();

// D3DXCreateFontA of d3dx9_43.dll; E_NOTIMPL when that runtime is not there.
HRESULT CreateHostFont(IDirect3DDevice9* device, int height, ID3DXFont** font);

// Writes a lockable X8R8G8B8/A8R8G8B8 system-memory surface as a PNG file.
bool SaveSurfaceAsPng(IDirect3DSurface9* surface, const std::string& path);

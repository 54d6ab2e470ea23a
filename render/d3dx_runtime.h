// D3DX 9 without a link-time dependency. Players do not all have the same D3DX runtime, and a
// missing d3dx9_NN.dll in the import table would keep the whole plug-in from loading; so the one
// function the plug-in needs is looked up at run time in the newest runtime that loads.
#pragma once

#include <d3d9.h>
#include <d3dx9core.h>

using CreateFontFunction = HRESULT(WINAPI*)(IDirect3DDevice9* device, INT height, UINT width, UINT weight,
                                            UINT mipLevels, BOOL italic, DWORD charset, DWORD precision,
                                            DWORD quality, DWORD pitchAndFamily, LPCSTR face, ID3DXFont** outFont);
using LoadModuleFunction = HMODULE(WINAPI*)(LPCSTR name);
using CreateSpriteFunction = HRESULT(WINAPI*)(IDirect3DDevice9* device, ID3DXSprite** outSprite);

// The newest and oldest D3DX 9 runtimes tried: d3dx9_43.dll down to d3dx9_24.dll.
constexpr int newestD3dxVersion = 43;
constexpr int oldestD3dxVersion = 24;

// D3DXCreateFontA of the newest runtime that loads and exports it; null when there is none.
// Looked up on the first call only (a failed lookup is not repeated: it would cost twenty
// LoadLibrary calls a frame). The module stays loaded: the fonts it creates run its code.
CreateFontFunction GetCreateFontFunction();

// The lookup itself, loading modules through `load`; modules without the export are freed.
CreateFontFunction FindCreateFontFunction(LoadModuleFunction load);

// D3DXCreateSprite of the runtime that GetCreateFontFunction found; null when that function does
// not come from a module exporting it (no runtime, or a test's stand-in).
CreateSpriteFunction GetCreateSpriteFunction();

// Tests: make GetCreateFontFunction answer fn from now on (null: no runtime), or look up again.
void OverrideCreateFontFunction(CreateFontFunction fn);
void ForgetCreateFontFunction();

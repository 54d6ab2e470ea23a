// D3DX of the simulated game and client, looked up at run time: a scenario can hide every D3DX
// runtime from the process, and the game and client must still load and run then.
#pragma once

#include <windows.h>
#include <d3dx9.h>

// d3dx9_43.dll, loaded once per module; null when the process has no D3DX.
inline HMODULE SimD3dxRuntime()
{
    static HMODULE runtime = LoadLibraryA("d3dx9_43.dll");
    return runtime;
}

template <typename Function>
Function FindD3dxFunction(const char* name)
{
    HMODULE runtime = SimD3dxRuntime();
    return runtime != nullptr ? reinterpret_cast<Function>(GetProcAddress(runtime, name)) : nullptr;
}

using D3dxCreateFontFunction = HRESULT(WINAPI*)(IDirect3DDevice9*, INT, UINT, UINT, UINT, BOOL, DWORD, DWORD, DWORD,
                                                DWORD, LPCSTR, ID3DXFont**);

// The game's Direct3D 9 device on its window: creation, the reset the reset routines perform,
// and screenshots of the back buffer.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <string>

bool CreateGameDevice(HWND window, int width, int height);
void ReleaseGameDevice();
IDirect3DDevice9* GameDevice();
// The device's reference count now (every D3DX object on it holds one); 0 without a device.
long DeviceReferenceCount();
D3DPRESENT_PARAMETERS* GamePresentParameters();  // what the next reset uses

void SetBackBufferSize(int width, int height);  // takes effect at the next reset
HRESULT ResetGameDevice();                      // the device's Reset; records the outcome

// Writes the back buffer (call after EndScene, before Present) as PNG.
bool SaveBackBufferPng(const std::string& path);

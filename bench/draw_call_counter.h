// Counts the draw calls a Direct3D 9 device receives, whoever makes them (the plug-in's shapes
// and the D3DX font's own sprite draws alike), by pointing the four draw entries of the device's
// method table at counting wrappers. For the benchmark only: the table is shared by every device
// of the runtime, and the wrappers stay until the process ends.
#pragma once

#include <d3d9.h>

// Installs the wrappers on the device's method table once; false when the table cannot be made
// writable.
bool CountDrawCalls(IDirect3DDevice9* device);
// Draw calls counted since the wrappers went in.
long CountedDrawCalls();

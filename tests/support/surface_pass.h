// One overlay pass drawing what the frame pass draws for a surface, with no input: for tests
// that run the pass on a device of their own.
#pragma once

#include "plugin/frame_pass.h"
#include "render/overlay_pass.h"

#include <windows.h>

inline void DrawSurfaceInPass(IDirect3DDevice9* device, const void* surface)
{
    DrawOverlay(device, *static_cast<const Surface*>(surface), FrameInput{}, GetTickCount());
}

inline bool RunSurfacePass(IDirect3DDevice9* device, Surface surface)
{
    return RunOverlayPass(device, DrawSurfaceInPass, &surface);
}

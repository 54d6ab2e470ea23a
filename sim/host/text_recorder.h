// Text the modules draw through D3DX, recorded as `text` events: which module drew which text,
// where and in which colour. Scenarios switch it on for a few frames (`record-text N`), so that
// tests can read a list's rows as text rather than as pixels.
#pragma once

#include <d3d9.h>

#include <cstdint>
#include <string>

// Records every D3DX DrawTextA and DrawTextW of the next `frames` frames (measuring calls
// excluded), the text in UTF-8 (an ANSI one read in the process's code page). The first call
// redirects both entries of the D3DX font class, which every font of the process made by
// d3dx9_43.dll shares; false when the host has no D3DX font to find it through.
bool StartTextRecording(IDirect3DDevice9* device, int64_t frames);
// At the end of each frame: counts the recorded frames down.
void EndTextRecordingFrame();
// The box of the last text recorded since the latest StartTextRecording that starts with
// `prefix` (what a scenario points at to press something drawn); false when none was.
bool FindRecordedText(const char* prefix, RECT& box);

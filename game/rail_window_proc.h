// The mods rail's subclass of the game window: it only collects wheel movement for the rail's
// scrolling and passes every message on.
#pragma once

#include <windows.h>

#include <cstdint>

// Sum of raw wheel deltas seen since the rail last took them.
extern int32_t railWheelAccumulator;

// Subclasses the game window (the handle at 0xC97C1C, or the active window while that is 0),
// once per window; called by the rail at every frame in which it has a scroll bar.
void InstallRailWindowProc();
void InstallRailWindowProcOn(HWND window);

LRESULT CALLBACK RailWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The one place where the frame hook, the device-reset callback, detach and the settings mode
// reach the drawing, snapshot, toast, font and sibling code. Each function is one step of those
// sequences; a step whose code is not part of the plug-in yet does nothing here.
#pragma once

#include <d3d9.h>

// Frame hook: keeping the player snapshot fresh while the scoreboard is requested.
void CallRequestScoresAndPings(bool force);
void CallBuildPlayerSnapshot();  // also stores the row count
void CallSortPlayerSnapshot();

// Frame hook: forgetting the panel's per-opening state while the scoreboard is hidden.
void CallResetFrameRateMeter();
void CallResetLastClickedId();

// Frame hook: the overlay pass, drawn as one batch.
void CallBeginDrawBatch(IDirect3DDevice9* device);
void CallEndDrawBatch();
void CallDrawSettingsWindow(IDirect3DDevice9* device);
void CallDrawScoreboardPanel(IDirect3DDevice9* device, float fade);
void CallDrawToast(IDirect3DDevice9* device);

// Before a device reset, on a lost device, and at detach.
void CallReleaseScoreboardFonts();
void CallReleaseUiFonts();
void CallReleaseDrawBatchObjects();

// Settings mode.
void CallCloseOtherSiblingSettings();
void CallResetActiveSlider();

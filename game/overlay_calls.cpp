#include "game/overlay_calls.h"

// Snapshot (reader and ordering): not in the plug-in yet.
void CallRequestScoresAndPings(bool /*force*/) {}
void CallBuildPlayerSnapshot() {}
void CallSortPlayerSnapshot() {}

// Frame-rate meter and click-player interaction: not in the plug-in yet.
void CallResetFrameRateMeter() {}
void CallResetLastClickedId() {}

// Settings window, scoreboard panel, toast: not in the plug-in yet.
void CallDrawSettingsWindow(IDirect3DDevice9* /*device*/) {}
void CallDrawScoreboardPanel(IDirect3DDevice9* /*device*/, float /*fade*/) {}
void CallDrawToast(IDirect3DDevice9* /*device*/) {}

// Font sets: not in the plug-in yet.
void CallReleaseScoreboardFonts() {}
void CallReleaseUiFonts() {}

// Sibling registry and slider widget: not in the plug-in yet.
void CallCloseOtherSiblingSettings() {}
void CallResetActiveSlider() {}

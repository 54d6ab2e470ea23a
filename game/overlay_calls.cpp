#include "game/overlay_calls.h"

#include "render/fonts.h"
#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/scoreboard_panel.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/score_request.h"

void CallRequestScoresAndPings(bool force) { RequestScoresAndPings(force); }
void CallBuildPlayerSnapshot() { BuildPlayerSnapshot(); }
void CallSortPlayerSnapshot() { SortPlayerSnapshot(); }

void CallResetFrameRateMeter() { ResetFrameRateMeter(); }

void CallResetLastClickedId() { lastClickedId = noPlayerId; }

// Settings window and toast: not in the plug-in yet.
void CallDrawSettingsWindow(IDirect3DDevice9* /*device*/) {}
void CallDrawScoreboardPanel(IDirect3DDevice9* device, float fade) { DrawScoreboardPanel(device, fade); }
void CallDrawToast(IDirect3DDevice9* /*device*/) {}

void CallReleaseScoreboardFonts() { ReleaseScoreboardFonts(); }
void CallReleaseUiFonts() { ReleaseUiFonts(); }

// Sibling registry and slider widget: not in the plug-in yet.
void CallCloseOtherSiblingSettings() {}
void CallResetActiveSlider() {}

/*
 * Forwards each step to the code that carries it out, as a single call or a single assignment.
 * Nothing is checked, guarded or remembered here, so the order of the steps and any pairing
 * between them rest with the caller.
 */
#include "game/overlay_calls.h"

#include "family/sibling_registry.h"
#include "render/draw_batch.h"
#include "render/fonts.h"
#include "scoreboard/frame_rate_meter.h"
#include "scoreboard/panel_interaction.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/scoreboard_panel.h"
#include "scoreboard/player_ordering.h"
#include "scoreboard/player_snapshot.h"
#include "scoreboard/score_request.h"
#include "settings_ui/settings_window.h"
#include "settings_ui/toast.h"
#include "settings_ui/widgets.h"

// The force flag is passed through unchanged.
void CallRequestScoresAndPings(bool force) { RequestScoresAndPings(force); }
void CallBuildPlayerSnapshot() { BuildPlayerSnapshot(); }
void CallSortPlayerSnapshot() { SortPlayerSnapshot(); }

void CallResetFrameRateMeter() { ResetFrameRateMeter(); }

void CallResetLastClickedId() { lastClickedId = noPlayerId; }

// Begin and end are separate steps, so a caller that opens a batch has to close it itself.
void CallBeginDrawBatch(IDirect3DDevice9* device) { BeginDrawBatch(device); }
void CallEndDrawBatch() { EndDrawBatch(); }
void CallDrawSettingsWindow(IDirect3DDevice9* device) { DrawSettingsWindow(device); }
void CallDrawScoreboardPanel(IDirect3DDevice9* device, float fade) { DrawScoreboardPanel(device, fade); }
void CallDrawToast(IDirect3DDevice9* device) { DrawToast(device); }

// The three releases are independent; a caller that needs all these objects gone has to make all
// three calls.
void CallReleaseScoreboardFonts() { ReleaseScoreboardFonts(); }
void CallReleaseUiFonts() { ReleaseUiFonts(); }
void CallReleaseDrawBatchObjects() { ReleaseDrawBatchObjects(); }

// Settings mode.
void CallCloseOtherSiblingSettings() { CloseOtherSiblingSettings(); }
// Stores the "no slider" marker directly, without running any slider code.
void CallResetActiveSlider() { ActiveSliderId = noActiveSlider; }

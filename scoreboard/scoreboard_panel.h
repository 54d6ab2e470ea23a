// The replacement for the client's TAB list: one dark rounded panel with a header (server name,
// find field, player count), the table of players, a scroll bar and an optional frame-rate footer.
// Drawn in the frame pass's overlay pass while the list is requested or find mode holds it.
#pragma once

#include "ui/frame_input.h"

#include <d3d9.h>

#include <cstdint>

// One frame of the panel at tick `now`: the input routed first (panel_routing.h), then the panel
// drawn from one layout. The wheel scrolls the list; the left button picks a player (a double
// click sends the click-player request and closes the client's list) or starts find mode on the
// find field, the right button opens the player menu on a row; in find mode the typed characters
// and keys of `input` edit the query and move the pick, and a press outside the panel ends it; the
// open menu takes the keys first.
void DrawScoreboardPanel(IDirect3DDevice9* device, const FrameInput& input, uint32_t now);

// Whether find mode is on.
bool IsFindModeOn();
// Whether find mode or the player menu holds the panel (and the game's keys).
bool IsScoreboardPanelHeld();
// Closes the player menu and ends find mode (the settings window opening, every holder letting
// go); the query stays for as long as the panel shows.
void LeaveHeldPanel();
// The snapshot was rebuilt: the rows' marks and order and the query's rows again; the menu closes
// when its player left. An empty snapshot (the client left the server) ends find mode and drops
// the query.
void TakeRebuiltSnapshot();
// The "Left" list changed (player_watch.h): on the "Left" tab the query's rows again, and the menu
// closes when its player is not on the list any more.
void TakeChangedLeftPlayers();
// Forgets what belongs to one opening of the list (the tab, the picked player, the click in
// progress, the query, the menu): every frame in which the panel is hidden.
void ForgetPanelOpening();

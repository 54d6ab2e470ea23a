/*
 * Each holder owns one bit of hold.holders, and the client's cursor and controls are touched only
 * when that mask leaves zero or returns to it.
 */
#include "scoreboard/panel_hold.h"

#include "client/client_operations.h"
#include "game/player_controls.h"

void HoldPanel(PanelHold& hold, PanelHolder holder)
{
    const bool wasHeld = hold.holders != 0;
    hold.holders |= holder;
    if (wasHeld)
        return;
    SetClientCursor(loadedClient, true);
    FreezePlayerControls(true);
}

void ReleasePanel(PanelHold& hold, PanelHolder holder)
{
    // A holder that has nothing to give back must not unfreeze the controls.
    if ((hold.holders & holder) == 0)
        return;
    hold.holders &= static_cast<uint8_t>(~holder);
    if (hold.holders != 0)
        return;
    FreezePlayerControls(false);
    SetClientCursor(loadedClient, false);
}

bool IsPanelHeld(const PanelHold& hold) { return hold.holders != 0; }

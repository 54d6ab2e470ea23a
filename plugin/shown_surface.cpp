/*
 * Works the answer out afresh from live state on each call, so it can change between two calls in
 * one frame.
 */
#include "plugin/shown_surface.h"

#include "client/client_operations.h"
#include "core/settings.h"
#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"

Surface ShownSurface()
{
    if (settingsMode.open)
        return Surface::settings;
    if (settings.enabled && (IsClientScoreboardShown(loadedClient) || IsScoreboardPanelHeld()))
        return Surface::panel;
    return Surface::none;
}

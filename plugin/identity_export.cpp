#include "plugin/identity_export.h"

#include "rail/mod_icons.h"
#include "settings_ui/settings_mode.h"

// Listed under "More settings"; the members open, close and ask about our settings window and
// draw our rail icon through it.
const ModInfo ownModInfo = {
    modInfoVersion,
    "scoreboard",
    "Scoreboard (TAB)",
    "TAB",
    1,
    {0, 0, 0},
    OpenSettingsAt,
    CloseSettings,
    IsSettingsOpen,
    DrawOwnModIcon,
};

// No side effect; any thread, any time after load.
extern "C" const ModInfo* __cdecl Zavrin_GetModInfo() { return &ownModInfo; }

#include "plugin/holder_release.h"

#include "scoreboard/scoreboard_panel.h"
#include "settings_ui/settings_mode.h"
#include "ui/input_capture.h"

void LetGoOfEveryHolder()
{
    CloseSettings();
    LeaveHeldPanel();
    LetGoOfAllInput();  // nothing left by now; whatever a holder kept is given back all the same
}

/*
 * Namespace-scope variables, zero at start except selectedId, which means nobody.
 */
#include "scoreboard/panel_state.h"

PanelRectangle PanelRect;
int32_t scrollTop;
int32_t selectedId = noPlayerId;

// Finding a player in the panel: find mode (started by a click on the header's find field), the
// query typed into it and what the keys do meanwhile. In find mode the panel stays shown whatever
// the client's list does, the client's cursor is shown and the player's controls are frozen, as in
// the settings window, until find mode ends.
#pragma once

#include "scoreboard/panel_state.h"
#include "ui/frame_input.h"

#include <cstdint>

// The rows the panel lists now: the query's, or every row of the snapshot without one.
int32_t ListedCount(const ScoreboardPanelState& state);
const PlayerRow& ListedRow(const ScoreboardPanelState& state, int32_t k);

// Starts find mode: cursor shown, controls frozen.
void StartFindMode(ScoreboardPanelState& state);
// Ends find mode, giving the cursor and the controls back; the query stays or goes.
void EndFindMode(ScoreboardPanelState& state, bool keepQuery);
// A new query (cut to 24 characters in at most 48 bytes, never inside one) and the rows it lets
// through.
void SetFindQuery(ScoreboardPanelState& state, const char* query);
// The rows of a rebuilt snapshot for the query; an empty snapshot (the client left the server)
// ends find mode and drops the query.
void RefilterListedRows(ScoreboardPanelState& state);
// The snapshot rebuilt, the friend list or the sort changed: the rows' marks and order again, then
// the query's rows.
void ReorderListedRows(ScoreboardPanelState& state);

// What the find mode keys of one frame do: printable characters of the ANSI code page go into the
// query, Backspace takes the last one; Up and Down move the pick through the listed rows, Page Up
// and Page Down by pageRows, and scroll it into view (visibleRows shown at once); Escape drops the
// query and ends find mode; Enter sends the click-player request for the picked row (and closes
// the client's list), or ends find mode keeping the query when no listed row is picked.
void ApplyFindKeys(ScoreboardPanelState& state, const FrameInput& input, int32_t visibleRows);

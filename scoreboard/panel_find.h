// Finding a player in the panel: find mode (started by a press on the header's find field), the
// query typed into it and what the keys do meanwhile. Find mode holds the player's input
// (ui/input_capture.h): the panel stays shown whatever the client's list does, the cursor is shown,
// the controls are frozen and the keys are the query's, until find mode ends.
#pragma once

#include "scoreboard/panel_state.h"
#include "ui/frame_input.h"

#include <cstdint>

// Starts find mode: the input held.
void StartFindMode(ScoreboardPanelState& state);
// Ends find mode, letting go of the input; the query stays or goes.
void EndFindMode(ScoreboardPanelState& state, bool keepQuery);
// A new query (cut to 24 characters in at most 48 bytes, never inside one) and the rows of the
// tab it lets through, from the top.
void SetFindQuery(ScoreboardPanelState& state, const char* query);

// What the find mode keys of one frame do: printable characters of the ANSI code page go into the
// query, Backspace takes the last one; Up and Down move the pick through the listed rows, Page Up
// and Page Down by visibleRows, and scroll it into view; Escape drops the query and ends find mode;
// Enter sends the click-player request for the picked row (SendPlayerClick), or ends find mode
// keeping the query when no listed row is picked. True when Enter sent the request. On the "Left"
// tab nobody is picked: the arrows do nothing, Enter ends find mode.
bool ApplyFindKeys(ScoreboardPanelState& state, const FrameInput& input, int32_t visibleRows);

// The click-player request for player id, the client's list closed and find mode ended (its query
// kept): what a double click on a row, Enter in find mode and the menu's "Send click" all do.
void SendPlayerClick(ScoreboardPanelState& state, int32_t id);

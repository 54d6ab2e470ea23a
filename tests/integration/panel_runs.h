// The game run of each client build that the panel's tests share with the tests of the rows it
// lists: the world and the panel's steps are in panel_in_game_test.cpp, the rows' steps in
// panel_rows_test.cpp, and the run takes them in that order.
#pragma once

#include "shared_run.h"

#include <string>

// The window of one test's steps ("panel", "edges" or "rows") in the run of client `variant`.
const sim::RunResult& PanelBuildWindow(const std::string& variant, const std::string& steps);

// The scenario's first lines for a run that waits for the plug-in's start-up: the chat commands
// come last in it; an unknown build gets no commands, only the detour that keeps the client's list.
std::string WaitForPlugin(bool knownBuild);
// The rows' steps for client `variant`: they bring their own players.
std::string RowsSteps(const std::string& variant);
// The server's name in the rows' tests of client `variant`: the run's from its start.
std::string RowsServerName(const std::string& variant);

// One run of the game: start-up, the frame loop driven by the scenario's timeline, shut-down.
#pragma once

#include "sim/host/scenario.h"

#include <string>

// Exit codes of gta_sa.exe.
constexpr int exitOk = 0;
constexpr int exitBadScenario = 1;
constexpr int exitTimedOut = 2;
constexpr int exitCrashed = 3;
constexpr int exitNoDevice = 4;

// Runs the scenario; screenshots go to screenshotFolder (with a trailing backslash).
int RunGameSession(const Scenario& scenario, const std::string& screenshotFolder);

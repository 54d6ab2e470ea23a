// The probe's game run on each client build, shared on build 1 by the world's tests, the
// simulated keyboard's typing and the reset chain installed twice: the world and its steps are in
// world_test.cpp, the others' steps in keyboard_world_test.cpp and reset_chain_in_game_test.cpp,
// and the run takes them in that order (the chain's last: it leaves its thunks at the sites).
#pragma once

#include "shared_run.h"

#include <string>

// The window of one test's steps ("world", "typing" or "chain_twice") in the probe's run of
// client `variant` (only "world" on the builds other than 1).
const sim::RunResult& ProbeBuildWindow(const std::string& variant, const std::string& steps);

// The typing's steps (keyboard_world_test.cpp) and the chain's installed twice
// (reset_chain_in_game_test.cpp).
extern const char* const typingSteps;
extern const char* const chainInstalledTwiceSteps;

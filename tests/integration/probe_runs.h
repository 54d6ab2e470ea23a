// The probe's game run on each client build, shared on build 1 by the world's tests, the
// simulated keyboard's typing and the reset chain installed twice, and on build 2 by the world's
// and the reset chain with faulting callbacks: the world and its steps are in world_test.cpp, the
// others' steps in keyboard_world_test.cpp and reset_chain_in_game_test.cpp, and the run takes
// them in that order (a chain's last: it leaves its thunks at the sites).
#pragma once

#include "shared_run.h"

#include <string>

// The window of one test's steps ("world"; "typing" or "chain_twice" on build 1,
// "faulting_chain" on build 2) in the probe's run of client `variant`.
const sim::RunResult& ProbeBuildWindow(const std::string& variant, const std::string& steps);

// The typing's steps (keyboard_world_test.cpp), the chain's installed twice and with faulting
// callbacks (reset_chain_in_game_test.cpp).
extern const char* const typingSteps;
extern const char* const chainInstalledTwiceSteps;
extern const char* const faultingChainSteps;

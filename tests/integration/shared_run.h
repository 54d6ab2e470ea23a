// Game runs shared by the tests whose world is the same (client build, resolution, modules and
// siblings, files and faults at the start): one game starts, waits for its start-up, then goes
// through each test's steps in turn, and each test reads its own window of the log.
//
//   sim::SharedWorld world;
//   world.setup = ...;                      // RunSetup: set-up lines and the start-up's `at 0` waits
//   world.steps = {{"panel", PanelSteps()}, // `at FRAME ACTION` lines, FRAME counted from the
//                  {"rows", RowsSteps()}};  // steps' own start; a `quit` line ends them
//   const sim::RunResult& rows = sim::SharedWindow(world, "rows");
//
// The run's scenario holds the set-up, then each steps' lines moved to start one frame after the
// last line of the steps before (`at F mark NAME` opens them), then `mark end` and `quit`. Waits
// shift every later line, so the steps keep their own spacing whatever comes before them. A
// steps' screenshots are taken as "NAME.SHOT"; its window finds them by SHOT.
//
// Each steps must leave the world as it found it for the next (TAB up, windows closed), or say in
// a comment what it leaves.
#pragma once

#include "sim_harness.h"

#include <string>
#include <vector>

namespace sim {

struct Steps {
    std::string name;      // letters, digits, _ and -: the window's name and its screenshots' prefix
    std::string timeline;  // `at FRAME ACTION` lines only, FRAME from 0
};

struct SharedWorld {
    RunSetup setup;            // setup.name names the run folder; setup.scenario has no steps
    std::vector<Steps> steps;  // in the order they run
};

// The scenario of the whole run; "" when a steps' text holds a line other than `at ...`.
std::string ComposeSharedScenario(const SharedWorld& world);

// The world's run: made at the first call in this process, then kept (keyed by setup.name).
const RunResult& RunSharedWorld(const SharedWorld& world);

// The window of one steps in the world's run, kept for the process's later calls.
const RunResult& SharedWindow(const SharedWorld& world, const std::string& steps);

// What one steps saw: the events before the first steps (the start-up), its own, and those after
// the last steps (the shut-down). Its exit code is the run's when the run ended in its steps or
// before them, 0 when the run ended in another test's steps; Describe() names the steps.
RunResult WindowOf(const RunResult& run, const std::string& steps);

}  // namespace sim

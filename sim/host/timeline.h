// The scenario's timeline during a run: which action is next, and the wait (for wall time or
// for an event) that may hold the actions after it. Every frame spent waiting moves the rest of
// the timeline one frame later, so actions keep their spacing after a wait.
#pragma once

#include "sim/host/scenario.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PendingWait {
    bool active = false;
    bool forEvent = false;
    DWORD until = 0;      // wall-time wait: GetTickCount value
    DWORD deadline = 0;   // event wait: give up at this tick
    std::string type;
    size_t firstRecord = 0;  // event wait: records before this one do not count (new=1)
    std::vector<std::pair<std::string, std::string>> conditions;
};

struct GameTimeline {
    const Scenario* scenario = nullptr;
    std::string screenshotFolder;
    const SimClientApi* client = nullptr;
    int64_t frame = 0;
    size_t next = 0;
    int64_t delay = 0;    // frames the waits so far have added
    PendingWait wait;
    std::vector<std::string> dueScreenshots;
    bool failed = false;
    bool quit = false;
};

// Runs the actions due at timeline.frame; false when the session should end (quit, error).
bool RunDueActions(GameTimeline& timeline);
// After EndScene: writes the screenshots asked for this frame.
void SaveDueScreenshots(GameTimeline& timeline);

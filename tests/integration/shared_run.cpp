#include "shared_run.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

namespace sim {

namespace {

const char endMark[] = "end";

// "at FRAME ACTION": the frame and the action's text; false for any other line.
bool SplitTimelineLine(const std::string& line, int64_t& frame, std::string& action)
{
    if (line.compare(0, 3, "at ") != 0)
        return false;
    char* end = nullptr;
    frame = std::strtoll(line.c_str() + 3, &end, 10);
    if (end == line.c_str() + 3 || *end != ' ' || frame < 0)
        return false;
    action = end + 1;
    return !action.empty();
}

bool IsBlankOrComment(const std::string& line)
{
    const size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos || line[first] == '#';
}

// The last frame the world's own `at` lines name (its start-up waits).
int64_t LastSetUpFrame(const std::string& scenario)
{
    std::istringstream lines(scenario);
    int64_t last = 0, frame = 0;
    std::string action;
    for (std::string line; std::getline(lines, line);)
        if (SplitTimelineLine(line, frame, action))
            last = std::max(last, frame);
    return last;
}

// Appends one steps' lines from frame `start`; returns the frame after its last line, or -1 when
// a line is not a timeline line.
int64_t AppendSteps(const Steps& steps, int64_t start, std::string& scenario)
{
    scenario += "at " + std::to_string(start) + " mark " + steps.name + "\n";
    std::istringstream lines(steps.timeline);
    int64_t last = 0, frame = 0;
    std::string action;
    for (std::string line; std::getline(lines, line);) {
        if (IsBlankOrComment(line))
            continue;
        if (!SplitTimelineLine(line, frame, action))
            return -1;
        last = std::max(last, frame);
        if (action.compare(0, 4, "quit") == 0)
            continue;  // the steps end there; the run goes on with the next
        if (action.compare(0, 11, "screenshot ") == 0)
            action = "screenshot " + steps.name + "." + action.substr(11);
        scenario += "at " + std::to_string(start + frame) + " " + action + "\n";
    }
    return start + last + 1;
}

using Marks = std::vector<std::pair<int64_t, std::string>>;  // frame and name of each `mark`, in order

// The frame of the first `mark NAME`, or -1.
int64_t MarkFrame(const Marks& marks, const std::string& name)
{
    for (const auto& mark : marks)
        if (mark.second == name)
            return mark.first;
    return -1;
}

// Where the run ended badly: its first crash, failed action or wait that timed out, else its last
// event.
int64_t FailureFrame(const RunResult& run)
{
    for (const Event& e : run.events)
        if (e.type == "crash" || e.type == "action_failed" || e.type == "wait_timeout")
            return e.frame;
    return run.events.empty() ? 0 : run.events.back().frame;
}

}  // namespace

std::string ComposeSharedScenario(const SharedWorld& world)
{
    std::string scenario = world.setup.scenario;
    if (!scenario.empty() && scenario.back() != '\n')
        scenario += '\n';
    int64_t next = LastSetUpFrame(scenario) + 1;
    for (const Steps& steps : world.steps) {
        next = AppendSteps(steps, next, scenario);
        if (next < 0)
            return "";
    }
    scenario += "at " + std::to_string(next) + " mark " + endMark + "\n";
    scenario += "at " + std::to_string(next + 1) + " quit\n";
    return scenario;
}

const RunResult& RunSharedWorld(const SharedWorld& world)
{
    static std::map<std::string, RunResult> runs;
    const auto found = runs.find(world.setup.name);
    if (found != runs.end())
        return found->second;
    RunSetup setup = world.setup;
    setup.scenario = ComposeSharedScenario(world);
    RunResult run;
    if (setup.scenario.empty())
        run.exitCode = 0xFFFFFFFF;  // a steps' text with a line that is not `at ...`
    else
        run = RunScenario(setup);
    return runs[world.setup.name] = run;
}

RunResult WindowOf(const RunResult& run, const std::string& steps)
{
    RunResult window;
    window.folder = run.folder;
    window.timedOut = run.timedOut;
    window.steps = steps;
    // The steps' own frames run from its mark to the next one.
    Marks marks;
    for (const Event& e : run.events)
        if (e.type == "action" && e.Text("text").compare(0, 5, "mark ") == 0)
            marks.emplace_back(e.frame, e.Text("text").substr(5));
    const int64_t from = MarkFrame(marks, steps);
    int64_t to = -1;
    for (size_t i = 0; i + 1 < marks.size(); ++i)
        if (marks[i].second == steps)
            to = marks[i + 1].first;
    const int64_t firstMark = marks.empty() ? 0 : marks.front().first;
    const int64_t endFrame = MarkFrame(marks, endMark);
    for (const Event& e : run.events) {
        const bool startUp = e.frame < firstMark;
        const bool own = from >= 0 && e.frame >= from && (to < 0 || e.frame < to);
        const bool shutDown = endFrame >= 0 && e.frame >= endFrame;
        if (startUp || own || shutDown)
            window.events.push_back(e);
    }
    // A run that ended badly in another test's steps leaves this one's window whole.
    const int64_t failed = FailureFrame(run);
    const bool endedHere =
        from < 0 || to < 0 || (failed >= from && failed < to) || (endFrame >= 0 && failed >= endFrame);
    window.exitCode = run.exitCode == 0 || endedHere ? run.exitCode : 0;
    if (from < 0 && window.exitCode == 0)
        window.exitCode = 0xFFFFFFFF;  // the steps never ran although the run ended well
    return window;
}

const RunResult& SharedWindow(const SharedWorld& world, const std::string& steps)
{
    static std::map<std::pair<std::string, std::string>, RunResult> windows;
    const auto key = std::make_pair(world.setup.name, steps);
    const auto found = windows.find(key);
    if (found != windows.end())
        return found->second;
    return windows[key] = WindowOf(RunSharedWorld(world), steps);
}

}  // namespace sim

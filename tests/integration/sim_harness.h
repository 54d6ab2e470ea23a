// Running the simulated game from a GoogleTest integration test.
//
//   sim::RunResult run = sim::RunModule("probe_build_3a",   // run folder: build/out/sim-runs/probe_build_3a/
//                                       "3a",               // bin/clients/3a/samp.dll, copied as samp.dll
//                                       sim::probeModule,   // or sim::pluginModule, or "" for none
//                                       "window 640 360\n"
//                                       "at 0 wait-for probe_ready timeout-ms=60000\n"
//                                       "at 1 chat \"/probe players\"\n"
//                                       "at 3 quit\n");
//   ASSERT_EQ(run.exitCode, 0) << run.Describe();
//   for (const sim::Event& player : run.Events("probe_player")) ...
//
// Each run copies gta_sa.exe, the chosen client and modules into a fresh folder under the
// build tree, writes scenario.txt there, starts the host with CreateProcess and waits for it
// (generous timeout: the tests run under an emulated CPU). The host writes events.jsonl (one
// JSON object per line, see sim/README.md) and screenshots\NAME.png into that folder.
//
// Launching the host costs seconds: put several checks into one scenario where they can share
// a run.
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace sim {

// File names of the modules a run can load (copied from the build's bin folder).
extern const char* const pluginModule;   // "Scoreboard.asi"
extern const char* const probeModule;    // "probe/SimProbe.asi"

// One record of the event log. Field values are kept as their JSON text without quotes.
struct Event {
    int64_t frame = 0;
    int64_t ms = 0;
    std::string type;
    std::map<std::string, std::string> fields;

    bool Has(const std::string& key) const { return fields.count(key) != 0; }
    std::string Text(const std::string& key) const;   // "" when absent
    int64_t Int(const std::string& key) const;        // 0 when absent; "0x.." strings read as hex
    bool Bool(const std::string& key) const { return Text(key) == "true"; }
};

// Extra text files of a run: path relative to the run folder, then the text.
using TextFiles = std::vector<std::pair<std::string, std::string>>;

struct RunSetup {
    std::string name;                  // run folder name (letters, digits, _ and -)
    std::string client = "1";          // client variant, or "" for none
    std::vector<std::string> modules;  // pluginModule, probeModule, ...
    std::string moduleFolder;          // where in the run folder they go, e.g. "scripts\\"
    TextFiles files;                   // extra text files
    std::string scenario;              // scenario text (see sim/README.md)
    DWORD timeoutMs = 600000;
    // NAME=VALUE variables of the host's process from its start, e.g. "LC_ALL=ru_RU.CP1251" for
    // an ANSI code page of 1251 under Wine (sim/README.md); unlike the scenario's `env` lines
    // they are there before anything in the process reads them.
    std::vector<std::string> environment;
};

struct RunResult {
    std::string folder;      // with a trailing backslash
    DWORD exitCode = 0;      // the host's exit code (0 ok, 1 bad scenario, 2 timeout, 3 crash)
    bool timedOut = false;   // the harness had to stop the host
    std::vector<Event> events;
    std::string steps;       // a window of a shared run (shared_run.h): the steps it shows

    std::vector<Event> Events(const std::string& type) const;
    const Event* First(const std::string& type) const;  // null when absent
    // The path the host reported for a screenshot, or "" when it was not written (in a window of
    // a shared run, a screenshot of its own steps).
    std::string Screenshot(const std::string& name) const;
    // Exit code, crash record and the last events: for assertion messages.
    std::string Describe() const;
};

// The frame of the `nth` timeline action with exactly this text after frame `after` (waits shift
// later actions); -1 when none.
int64_t ActionFrame(const RunResult& run, const std::string& text, int64_t after = -1, int nth = 1);
// The events of one type in frames [from, to), in order.
std::vector<Event> EventsBetween(const RunResult& run, const std::string& type, int64_t from, int64_t to);

// The build's bin folder (where this test executable lives), with a trailing backslash.
std::string BinFolder();

// Steps of RunScenario, for tests that need to arrange a folder themselves.
std::string PrepareRunFolder(const RunSetup& setup);  // fresh folder with the files; "" on failure
bool WriteScenarioFile(const std::string& folder, const std::string& text);
DWORD LaunchHost(const std::string& folder, DWORD timeoutMs, bool& timedOut,
                 const std::vector<std::string>& environment = {});
std::vector<Event> ReadEventLog(const std::string& path);
bool ParseEventLine(const std::string& line, Event& event);

RunResult RunScenario(const RunSetup& setup);

// The usual run: one module (or "" for none) in moduleFolder of run folder `name`, the client
// variant `client` (or "" for none), the scenario text and any extra files.
RunResult RunModule(const std::string& name, const std::string& client, const std::string& module,
                    const std::string& scenario, const TextFiles& files = {},
                    const std::string& moduleFolder = "");

// One scenario line from a printf format with up to three int arguments, e.g.
// Line("at %d mouse-move %d %d\n", frame, x, y).
std::string Line(const char* format, int a = 0, int b = 0, int c = 0);

// Width, height and the colour (0xRRGGBB) of one pixel of a PNG the host wrote; false when the
// file cannot be read.
bool ReadPngPixel(const std::string& path, int x, int y, uint32_t& rgb, int* width = nullptr,
                  int* height = nullptr);

}  // namespace sim

// A scenario: how the world is set up (client build, window, players, server) and a timeline
// of actions by frame number. Read from a file and from command-line lines; the language is
// described in sim/README.md and by `gta_sa.exe --help`.
#pragma once

#include "sim/common/sim_client_api.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ScenarioAction {
    int64_t frame;                   // nominal frame; waits earlier in the timeline delay it
    std::vector<std::string> words;  // the directive and its arguments
    int line;                        // in the scenario text, for messages
};

// `sibling NAME [beaconry-only]` and `subclasser NAME [leaves]`: a copy of one of the simulated
// modules put in the game folder.
struct SiblingCopy {
    std::string name;   // relative to the game folder, e.g. "Arvelo.asi", "scripts\\sx.asi"
    std::string image = "siblings\\SimSibling.dll";  // relative to the game folder
};

// `env NAME [VALUE]`: a process environment variable of the game; no value removes it.
struct EnvironmentChange {
    std::string name;
    std::string value;
    bool remove = false;
};

struct Scenario {
    std::string clientVariant;       // "" : samp.dll beside the host if present; "none": no client
    int32_t width = 1920;
    int32_t height = 1080;
    int32_t windowX = 0;
    int32_t windowY = 0;
    uint32_t clientDelayMs = 0;
    uint32_t inputObjectDelayMs = 0;
    int64_t maxFrames = 600;
    uint32_t timeoutMs = 120000;
    int32_t fpsCap = 60;
    uint32_t doubleClickMs = 0;      // 0: leave the system's setting
    uint32_t foreignChainMask = 0;   // reset pairs a foreign module chains into before start-up
    std::vector<std::pair<std::string, int32_t>> noppedCallSites;  // "frame" / "before" / "after", pair
    int32_t resizePair = 0;          // the reset pair used when the window is resized
    std::string serverName = "{FFFFFF}San Andreas {66B2FF}Multiplayer {FFFFFF}Test Server";
    bool hasLocalPlayer = true;
    bool drawEveryFrame = false;     // the scene drawn and presented in every frame, not only for screenshots
    SimPlayerSpec localPlayer = {0, "Local_Player", 12, 35, 0x2E8B57FF, 0};
    std::vector<SimPlayerSpec> players;   // remote players by id (later entries replace earlier)
    std::vector<std::pair<std::string, int32_t>> startFaults;  // applied when the client starts
    std::vector<SiblingCopy> siblings;               // copied before the plug-ins load
    std::vector<EnvironmentChange> environment;      // set before anything loads
    std::vector<ScenarioAction> timeline;  // in frame order, ties in text order
};

// Splits a line into words: blanks separate, "double quotes" group (with \" and \\), # starts
// a comment.
std::vector<std::string> SplitScenarioLine(const std::string& line);

// Applies the text's lines to the scenario. False with a message naming the line on error.
bool ParseScenarioText(const std::string& text, Scenario& scenario, std::string& error);

// The remote players `players N` makes: ids 1..N (skipping the local id), varied names, long
// ones included, deterministic scores, pings and colours.
void AddGeneratedPlayers(Scenario& scenario, int32_t count);

// Options common to "player", "local" and timeline "player": score N, ping N, color 0xRRGGBBAA,
// hidden. Reads words[first..]; false on an unknown option.
bool ParsePlayerSpec(const std::vector<std::string>& words, size_t first, SimPlayerSpec& spec,
                     std::string& error);

bool ParseInteger(const std::string& text, int64_t& value);

// `env NAME [VALUE...]` (words[0] is "env"); the value's words are joined by blanks.
bool ParseEnvironmentChange(const std::vector<std::string>& words, EnvironmentChange& change);

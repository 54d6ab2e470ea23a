// What the game host and a simulated samp.dll say to each other outside the plug-in's view.
// The real client hooks the game by itself; ours waits until the host calls its one export,
// "SimClientStart", so that loading the DLL anywhere else (a unit test) does nothing.
#pragma once

#include <windows.h>
#include <d3d9.h>

#include <cstdint>

constexpr int simMaxPlayers = 1004;
constexpr int simMaxNameLength = 63;
constexpr int simMaxServerNameLength = 639;

struct SimPlayerSpec {
    int32_t id;                            // 0..1003
    char name[simMaxNameLength + 1];       // may hold colour codes; any length up to 63
    int32_t score;
    int32_t ping;
    uint32_t color;                        // RGBA as the client keeps it
    int32_t hidden;                        // non-zero: the entry's skip word is set
};

struct SimClientConfig {
    HWND window;                           // the game window the client subclasses
    uint32_t inputObjectDelayMs;           // the input object appears this long after start
    char serverName[simMaxServerNameLength + 1];
    int32_t hasLocalPlayer;
    SimPlayerSpec localPlayer;
    int32_t playerCount;                   // remote players
    SimPlayerSpec players[simMaxPlayers];
};

struct SimClientApi {
    // Once per frame inside the scene, before the game's per-frame routine: input state, the
    // client's own player list while it is requested.
    void (*frame)(IDirect3DDevice9* device);
    // Around a device reset: release and recreate the client's device objects.
    void (*releaseDeviceObjects)();
    void (*restoreDeviceObjects)();
    // The player typed text into the chat box ("/name args"); 1 when a command handler ran.
    int (*typeChat)(const char* text);
    // Server-side changes: a player joins or changes, leaves; scores and pings reach the client
    // only with its next refresh.
    void (*setPlayer)(const SimPlayerSpec* player);
    void (*removePlayer)(int32_t id);
    void (*setScoreAndPing)(int32_t id, int32_t score, int32_t ping);
    void (*setServerName)(const char* name);
    // Faults for robustness tests (see sim/README.md); 1 when the target is known.
    int (*injectFault)(const char* target, int32_t id);
    // Whether the client shows the mouse pointer: its cursor mode, which its own list sets as well
    // (shown when the list comes up, hidden when it closes).
    int (*isCursorShown)();
    // Before FreeLibrary: give the window back, release device objects.
    void (*stop)();
    // The client connects again: every remote player gone, a new player pool (client_world.h).
    void (*reconnect)();
};

using SimClientStartFn = const SimClientApi* (*)(const SimClientConfig* config);

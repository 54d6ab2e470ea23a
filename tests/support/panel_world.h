// What the panel's unit tests set up around it: a small numbered server in the snapshot, a
// settings file of the test's own in the temporary folder, and the cursor modes the fake client
// was asked for.
#pragma once

#include "core/friend_list.h"
#include "core/settings.h"
#include "fakes/fake_client_image.h"
#include "game/game_addresses.h"
#include "render/fonts.h"
#include "scoreboard/panel_state.h"
#include "scoreboard/player_snapshot.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline volatile uint8_t& ControlsByte() { return *reinterpret_cast<volatile uint8_t*>(game::controlsFrozenByte); }

// The local player (id 0, "Local_Player") and `remotes` players "Player_<id>", ids 1.. in order.
inline void FillNumberedSnapshot(int32_t remotes)
{
    playerSnapshot.rows[0] = PlayerRow{};
    std::snprintf(playerSnapshot.rows[0].name, sizeof playerSnapshot.rows[0].name, "Local_Player");
    WidenPlayerName(playerSnapshot.rows[0]);
    playerSnapshot.rows[0].isLocal = true;
    for (int32_t i = 1; i <= remotes; ++i) {
        playerSnapshot.rows[i] = PlayerRow{};
        playerSnapshot.rows[i].id = i;
        std::snprintf(playerSnapshot.rows[i].name, sizeof playerSnapshot.rows[i].name, "Player_%d", i);
        WidenPlayerName(playerSnapshot.rows[i]);
    }
    playerSnapshot.rowCount = remotes + 1;
}

// The cursor modes asked of the fake client since the last look (2 shown, 0 hidden).
inline std::vector<int32_t> TakeCursorModes()
{
    std::vector<int32_t> modes;
    for (const ClientCall& call : clientCalls)
        if (call.function == "cursorMode")
            modes.push_back(call.mode);
    clientCalls.clear();
    return modes;
}

// A fresh settings file "<temp>scoreboard_<name>_<process>.ini" in `path` for the settings to be
// saved to, and the panel's world as it starts: default settings without the frame-rate footer,
// no friends, a new panel state, no fonts made yet.
inline void StartPanelWorld(const char* name, char (&path)[MAX_PATH])
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    std::snprintf(path, sizeof path, "%sscoreboard_%s_%lu.ini", folder, name, GetCurrentProcessId());
    DeleteFileA(path);
    SetSettingsPath(path);
    ReleaseScoreboardFonts();
    settings = ScoreboardSettings{};
    settings.showFps = false;
    friendList = FriendList{};
    panelState = ScoreboardPanelState{};
}

// Undoes StartPanelWorld, the file removed.
inline void EndPanelWorld(const char* path)
{
    panelState = ScoreboardPanelState{};
    ReleaseScoreboardFonts();
    settings = ScoreboardSettings{};
    friendList = FriendList{};
    SetSettingsPath("");
    DeleteFileA(path);
}

// The whole text of a file ("" when it cannot be read).
inline std::string ReadTextFile(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client's objects as the plug-in reaches them: network-game object, pools, player pool,
// player-info records, remote-player objects, and the input, game and scoreboard objects behind
// the slots of the image. Owned by client_world.cpp.
#pragma once

#include "sim/common/sim_client_api.h"

#include <cstdint>

struct ClientPlayer {
    bool connected;
    SimPlayerSpec spec;      // the server's values
    int32_t shownScore;      // what the client shows: the server's values at its last refresh
    int32_t shownPing;
    uint8_t* info;           // player-info record
    uint8_t* remoteObject;   // remote-player object: the colour getter's object
};

constexpr uint32_t playerPoolSize = 0x3000;  // page-aligned, see AllocatePages

struct ClientWorld {
    uint8_t* netGame;
    uint8_t* pools;
    uint8_t* pool;
    uint8_t* inputObject;
    uint8_t* gameObject;
    uint8_t* scoreboardObject;
    uint8_t* netInterface;
    uint8_t* localObject;
    bool hasLocal;
    ClientPlayer local;
    ClientPlayer players[simMaxPlayers];
};

extern ClientWorld clientWorld;

// Remote- and local-player objects: a tag, the id and the RGBA colour.
constexpr uint32_t playerObjectColorOffset = 8;

void CreateClientObjects(const SimClientConfig& config);
void PublishInputObject();  // fills the input-object slot
void DestroyClientObjects();

void SetRemotePlayer(const SimPlayerSpec& spec);
void RemoveRemotePlayer(int32_t id);
// What the client does when it connects again (to the same server or another): every remote player
// goes, and the pools object and the player pool are made anew (new objects at other addresses;
// the old ones stay, unused, for a module still holding them). The local player is kept.
void ReconnectClient();
void SetLocalPlayer(const SimPlayerSpec& spec);
void SetServerScoreAndPing(int32_t id, int32_t score, int32_t ping);
void SetServerName(const char* name);
// What a refresh does: the shown scores and pings take the server's values.
void TakeServerScoresAndPings();
// Players the client's own list shows (local included).
int32_t CountListedPlayers();
ClientPlayer* FindPlayer(int32_t id);  // a connected remote player, or null

/*
 * Builds the simulated client's object graph as raw bytes at the offsets in clientLayout, and
 * keeps a plain record of the same players in clientWorld. A reader goes from the net-game object
 * to the pools object, then the player pool, a player-info record and its remote-player object.
 * Setters update the record first, then copy it into the bytes. CreateClientObjects has to run
 * before them, since they write into memory it allocates.
 */
#include "sim/client/client_world.h"

#include "sim/client/client_layout.h"
#include "sim/client/client_memory.h"

#include <cstring>

ClientWorld clientWorld;

namespace {

constexpr uint32_t netGameSize = 0x1000;
constexpr uint32_t poolsSize = 0x40;
// Must hold the furthest record layout: build 5 puts the 24-byte string object at offset 24, so it
// ends at 48 of these 64 bytes.
constexpr uint32_t playerInfoSize = 0x40;
constexpr uint32_t playerObjectSize = 0x20;
constexpr uint32_t plainObjectSize = 0x40;
constexpr uint32_t playerObjectTag = 0x524C5052;  // "RPLR"

uint8_t* CreatePlayerObject(int32_t id, uint32_t color)
{
    uint8_t* object = AllocateObject(playerObjectSize);
    PutU32(object, 0, playerObjectTag);
    PutU32(object, 4, static_cast<uint32_t>(id));
    PutU32(object, playerObjectColorOffset, color);
    return object;
}

// One 32-bit flag per id: in build 1, id 3 lands at 0xFDE + 12 = 0xFEA. The id is not checked
// here, so callers must have range-checked it.
void WriteSlotInUse(int32_t id, bool inUse)
{
    PutU32(clientWorld.pool, clientLayout.slotInUseOffset + 4 * id, inUse ? 1 : 0);
}

void WriteRemoteEntry(int32_t id, const uint8_t* info)
{
    PutPointer(clientWorld.pool, clientLayout.remoteTableOffset + 4 * id, info);
}

void FillPlayerInfo(ClientPlayer& player)
{
    uint8_t* info = player.info;
    // The colour is not kept in the record: it lives in the remote object that this pointer leads
    // to.
    PutPointer(info, clientLayout.colorSourceOffset, player.remoteObject);
    PutU32(info, clientLayout.remoteSkipOffset, player.spec.hidden ? 1 : 0);
    WriteStringObject(info + clientLayout.remoteNameOffset, player.spec.name);
    PutU32(player.remoteObject, playerObjectColorOffset, player.spec.color);
}

void WriteLocalPlayerFields()
{
    const ClientPlayer& local = clientWorld.local;
    // Build 5 needs only the id in its pool; builds 1 and 2 need it together with the fields
    // below; the others get neither.
    if (clientLayout.readLocalId || clientLayout.localInPool)
        PutU16(clientWorld.pool, localIdOffset, static_cast<uint16_t>(local.spec.id));
    PutU32(clientWorld.localObject, playerObjectColorOffset, local.spec.color);
    if (!clientLayout.localInPool)
        return;
    WriteStringObject(clientWorld.pool + localNameStringOffset, local.spec.name);
    PutPointer(clientWorld.pool, localObjectOffset, clientWorld.localObject);
    // The shown values go in, not the server's, so a server-side change stays invisible until the
    // next refresh.
    PutU32(clientWorld.pool, localPingOffset, static_cast<uint32_t>(local.shownPing));
    PutU32(clientWorld.pool, localScoreOffset, static_cast<uint32_t>(local.shownScore));
}

void LinkObjectChain()
{
    PutPointer(clientWorld.netGame, clientLayout.poolsOffset, clientWorld.pools);
    PutPointer(clientWorld.pools, clientLayout.playerPoolOffset, clientWorld.pool);
    PutPointer(clientWorld.netGame, clientLayout.netInterfaceOffset, clientWorld.netInterface);
}

}  // namespace

void CreateClientObjects(const SimClientConfig& config)
{
    clientWorld.netGame = AllocateObject(netGameSize);
    clientWorld.pools = AllocateObject(poolsSize);
    clientWorld.pool = AllocatePages(playerPoolSize);
    clientWorld.inputObject = AllocateObject(plainObjectSize);
    clientWorld.gameObject = AllocateObject(plainObjectSize);
    clientWorld.scoreboardObject = AllocateObject(plainObjectSize);
    // Made even without a local player; the white is a placeholder that SetLocalPlayer overwrites.
    clientWorld.localObject = CreatePlayerObject(-1, 0xFFFFFFFF);
    LinkObjectChain();  // the network interface was created before
    SetServerName(config.serverName);
    if (config.hasLocalPlayer)
        SetLocalPlayer(config.localPlayer);
    for (int32_t i = 0; i < config.playerCount && i < simMaxPlayers; ++i)
        SetRemotePlayer(config.players[i]);

    // The slots are filled last, so whoever follows them finds a linked and populated graph.
    simSlotNetGame = clientWorld.netGame;
    simSlotGame = clientWorld.gameObject;
    simSlotScoreboard = clientWorld.scoreboardObject;
}

void PublishInputObject()
{
    simSlotInput = clientWorld.inputObject;
}

void DestroyClientObjects()
{
    simSlotNetGame = nullptr;
    simSlotGame = nullptr;
    simSlotScoreboard = nullptr;
    simSlotInput = nullptr;
    // The objects themselves stay: a module still holding a pointer must not fault on them.
}

void SetRemotePlayer(const SimPlayerSpec& spec)
{
    if (spec.id < 0 || spec.id >= simMaxPlayers)
        return;
    ClientPlayer& player = clientWorld.players[spec.id];
    // Memory is allocated once per id and kept through removal and reconnects, so a returning id
    // gets the same addresses.
    if (player.info == nullptr) {
        player.info = AllocateObject(playerInfoSize);
        player.remoteObject = CreatePlayerObject(spec.id, spec.color);
    }
    player.spec = spec;
    player.shownScore = spec.score;
    player.shownPing = spec.ping;
    player.connected = true;
    FillPlayerInfo(player);
    // The entry goes in before the flag, and RemoveRemotePlayer clears them in reverse, so a slot
    // marked in use has its record.
    WriteRemoteEntry(spec.id, player.info);
    WriteSlotInUse(spec.id, true);
}

void RemoveRemotePlayer(int32_t id)
{
    if (id < 0 || id >= simMaxPlayers || !clientWorld.players[id].connected)
        return;
    clientWorld.players[id].connected = false;
    WriteSlotInUse(id, false);
    WriteRemoteEntry(id, nullptr);
}

void ReconnectClient()
{
    for (ClientPlayer& player : clientWorld.players)
        player.connected = false;
    clientWorld.pools = AllocateObject(poolsSize);
    // The new pool is zeroed, so every slot already reads as free; only the local player's fields
    // need writing again.
    clientWorld.pool = AllocatePages(playerPoolSize);
    LinkObjectChain();
    if (clientWorld.hasLocal)
        WriteLocalPlayerFields();
}

void SetLocalPlayer(const SimPlayerSpec& spec)
{
    clientWorld.hasLocal = true;
    clientWorld.local.spec = spec;
    clientWorld.local.shownScore = spec.score;
    clientWorld.local.shownPing = spec.ping;
    clientWorld.local.connected = true;
    WriteLocalPlayerFields();
}

// Changes the server's side only: a score going from 10 to 25 is still shown as 10 until
// TakeServerScoresAndPings runs.
void SetServerScoreAndPing(int32_t id, int32_t score, int32_t ping)
{
    // The local player is tried first and wins if a remote one has the same id.
    ClientPlayer* player = (clientWorld.hasLocal && id == clientWorld.local.spec.id)
                               ? &clientWorld.local : FindPlayer(id);
    if (player == nullptr)
        return;
    player->spec.score = score;
    player->spec.ping = ping;
}

void SetServerName(const char* name)
{
    char* text = reinterpret_cast<char*>(clientWorld.netGame + serverNameOffset);
    // Clearing one byte more than the longest name removes leftovers of a longer previous name and
    // keeps the text terminated when the new one is cut.
    memset(text, 0, simMaxServerNameLength + 1);
    memcpy(text, name, strnlen(name, simMaxServerNameLength));
}

void TakeServerScoresAndPings()
{
    for (ClientPlayer& player : clientWorld.players) {
        player.shownScore = player.spec.score;
        player.shownPing = player.spec.ping;
    }
    clientWorld.local.shownScore = clientWorld.local.spec.score;
    clientWorld.local.shownPing = clientWorld.local.spec.ping;
    // Remote scores and pings live only in the records; just the local player's have a copy in the
    // pool to renew.
    if (clientWorld.hasLocal)
        WriteLocalPlayerFields();
}

// The local player counts even if marked hidden: with three connected remote players, one of them
// hidden, the result is 1 + 2 = 3.
int32_t CountListedPlayers()
{
    int32_t count = clientWorld.hasLocal ? 1 : 0;
    for (const ClientPlayer& player : clientWorld.players)
        if (player.connected && !player.spec.hidden)
            ++count;
    return count;
}

// The result points into clientWorld, so it stays valid after the player leaves; only its
// connected flag drops.
ClientPlayer* FindPlayer(int32_t id)
{
    if (id < 0 || id >= simMaxPlayers || !clientWorld.players[id].connected)
        return nullptr;
    return &clientWorld.players[id];
}

#include "sim/client/client_faults.h"

#include "sim/client/client_layout.h"
#include "sim/client/client_memory.h"
#include "sim/client/client_world.h"

#include <cstring>

namespace {

struct ArmedFault {
    bool armed;
    int32_t id;  // -1: every id
};

ArmedFault armedFaults[faultingCallCount];

const char* const callNames[faultingCallCount] = {
    "remote-name", "remote-score", "remote-ping", "local-name", "local-score",
    "local-ping", "local-color", "remote-color", "refresh", "send",
};

bool ArmCall(const char* target, int32_t id)
{
    for (int call = 0; call < faultingCallCount; ++call) {
        if (strcmp(target, callNames[call]) == 0) {
            armedFaults[call] = {true, id};
            return true;
        }
    }
    return false;
}

// Pointers the plug-in follows, bent into the no-access page.
bool BendPointer(const char* target, int32_t id)
{
    uint8_t* page = NoAccessPage();
    ClientPlayer* player = FindPlayer(id);
    if (strcmp(target, "player-info") == 0 && player != nullptr) {
        PutPointer(clientWorld.pool, clientLayout.remoteTableOffset + 4 * id, page);
        return true;
    }
    if (strcmp(target, "remote-object") == 0 && player != nullptr) {
        PutPointer(player->info, clientLayout.colorSourceOffset, page);
        return true;
    }
    if (strcmp(target, "net-game") == 0) {
        simSlotNetGame = page;
        return true;
    }
    if (strcmp(target, "pools") == 0) {
        PutPointer(clientWorld.netGame, clientLayout.poolsOffset, page);
        return true;
    }
    if (strcmp(target, "player-pool") == 0) {
        PutPointer(clientWorld.pools, clientLayout.playerPoolOffset, page);
        return true;
    }
    if (strcmp(target, "net-interface") == 0) {
        PutPointer(clientWorld.netGame, clientLayout.netInterfaceOffset, page);
        return true;
    }
    if (strcmp(target, "scoreboard-object") == 0) {
        simSlotScoreboard = page;
        return true;
    }
    return false;
}

}  // namespace

bool InjectFault(const char* target, int32_t id)
{
    return ArmCall(target, id) || BendPointer(target, id);
}

void FaultIfArmed(FaultingCall call, int32_t id)
{
    const ArmedFault& fault = armedFaults[call];
    if (fault.armed && (fault.id < 0 || fault.id == id)) {
        volatile uint8_t* page = NoAccessPage();
        (void)*page;
    }
}

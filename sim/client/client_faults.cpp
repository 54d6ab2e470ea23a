#include "sim/client/client_faults.h"

#include "sim/client/client_layout.h"
#include "sim/client/client_memory.h"
#include "sim/client/client_world.h"

#include <windows.h>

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

// The player pool from the page that holds slot id's in-use word to its end becomes no-access:
// a walk over the slots faults there (slots whose words share that page fault with it). The
// client itself must not touch that part of the pool afterwards, so it is a run's last fault.
bool CutSlotWords(const char* target, int32_t id)
{
    if (strcmp(target, "slot-words") != 0 || id < 0 || id >= simMaxPlayers)
        return false;
    const uintptr_t pool = reinterpret_cast<uintptr_t>(clientWorld.pool);
    const uintptr_t page = (pool + clientLayout.slotInUseOffset + 4 * static_cast<uint32_t>(id)) & ~uintptr_t(0xFFF);
    DWORD oldProtection = 0;
    return page > pool &&
           VirtualProtect(reinterpret_cast<void*>(page), pool + playerPoolSize - page, PAGE_NOACCESS, &oldProtection);
}

// Writes bytes into the client's own image (code or read-only data).
bool WriteImage(void* address, const void* bytes, size_t size)
{
    DWORD oldProtection = 0;
    if (!VirtualProtect(address, size, PAGE_EXECUTE_READWRITE, &oldProtection))
        return false;
    memcpy(address, bytes, size);
    VirtualProtect(address, size, oldProtection, &oldProtection);
    FlushInstructionCache(GetCurrentProcess(), address, size);
    return true;
}

// The sender loads the network interface through EAX instead of EDX: `mov eax, [slot]; nop`
// then `mov ecx, [eax + offset]` (8B 88) or `mov ecx, [eax]` (8B 08), the same request with no
// load the plug-in's walk recognises.
bool RewriteInterfaceLoad()
{
    uint8_t* load = simSenderInterfaceLoad;
    if (load[0] != 0x8B || load[1] != 0x15 || load[6] != 0x8B || (load[7] != 0x8A && load[7] != 0x0A))
        return false;
    uint8_t bytes[8];
    memcpy(bytes, load, sizeof bytes);
    bytes[0] = 0xA1;
    memcpy(bytes + 1, load + 2, 4);
    bytes[5] = 0x90;
    bytes[7] = load[7] == 0x8A ? 0x88 : 0x08;
    return WriteImage(load, bytes, sizeof bytes);
}

// The image as another build of the client might have it: "format-string" spells the list's
// format string differently (no push of "Players: %d" to find), "routine-prologue" encodes the
// routine's `mov esi, ecx` as 89 CE instead of 8B F1 (same instruction, other first bytes).
bool RewriteImage(const char* target)
{
    if (strcmp(target, "format-string") == 0)
        return WriteImage(const_cast<char*>(simPlayersFormat) + 6, "z", 1);
    if (strcmp(target, "interface-load") == 0)
        return RewriteInterfaceLoad();
    if (strcmp(target, "routine-prologue") == 0) {
        const uint8_t otherEncoding[2] = {0x89, 0xCE};
        return WriteImage(simScoreboardRoutine + 6, otherEncoding, sizeof otherEncoding);
    }
    return false;
}

}  // namespace

bool InjectFault(const char* target, int32_t id)
{
    return ArmCall(target, id) || BendPointer(target, id) || CutSlotWords(target, id) || RewriteImage(target);
}

void FaultIfArmed(FaultingCall call, int32_t id)
{
    const ArmedFault& fault = armedFaults[call];
    if (fault.armed && (fault.id < 0 || fault.id == id)) {
        volatile uint8_t* page = NoAccessPage();
        (void)*page;
    }
}

#include "scoreboard/score_request.h"

#include "client/address_book.h"
#include "client/scoreboard_routine.h"
#include "core/fault_guard.h"
#include "core/lifecycle.h"
#include "game/game_memory.h"
#include "scoreboard/client_method.h"

#include <windows.h>

uint64_t lastScoreRequestTick;

namespace {

constexpr uint64_t requestInterval = 1000;  // ms; the server answers each request with every player

}  // namespace

void RequestScoresAndPings(bool force) { RequestScoresAndPingsAt(force, GetTickCount64()); }

void RequestScoresAndPingsAt(bool force, uint64_t now)
{
    if (ScoreboardRefreshCall == 0 || sampBase == nullptr)
        return;
    if (!force && lastScoreRequestTick != 0 && now - lastScoreRequestTick < requestInterval)
        return;
    // Recorded before the call: a client that faults here is not asked again every frame.
    lastScoreRequestTick = now;
    const PlayerPoolLayout* layout = GetPoolLayoutOf(activeBuild);
    if (layout == nullptr)
        return;
    uintptr_t refresh = ScoreboardRefreshCall;
    Guarded([&] {
        uintptr_t netGame = ReadU32(reinterpret_cast<uintptr_t>(sampBase) + layout->netGameSlot);
        if (IsReadablePointer(netGame))
            CallClientFunction(refresh, netGame);
    });
}

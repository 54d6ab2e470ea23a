#include "client/scoreboard_detour.h"

#include "client/client_module.h"
#include "client/scoreboard_discovery.h"
#include "core/fault_guard.h"
#include "core/settings.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"
#include "game/module_pin.h"

namespace {

volatile uintptr_t scoreboardTrampoline;  // 0 until the detour is in place

bool HasExpectedPrologue(uintptr_t routine)
{
    bool matches = false;
    Guarded([&] { matches = BytesEqual(routine, scoreboardPrologue, scoreboardPrologueSize); });
    return matches;
}

// What the client's routine would have left behind in the game for its list.
void MarkClientListHandled()
{
    WriteByte(game::scoreboardShownByte, 1);
    WriteByte(game::scoreboardClearByte, 0);
}

}  // namespace

bool InstallScoreboardDetour(uintptr_t routine)
{
    if (routine == 0 || !HasExpectedPrologue(routine))
        return false;
    const uintptr_t trampoline = CreateTrampoline(routine, scoreboardPrologueSize);
    if (trampoline == 0)
        return false;
    PinPluginModule();
    if (!WriteJumpPatch(routine, reinterpret_cast<uintptr_t>(&ScoreboardDetour), scoreboardPrologueSize))
        return false;
    // Published last: a call arriving before is handled as if the replacement were enabled.
    scoreboardTrampoline = trampoline;
    return true;
}

uintptr_t ScoreboardTrampoline() { return scoreboardTrampoline; }

// On an unknown build the panel cannot be drawn (no pool layout), so the client keeps its own
// list there whatever the settings say.
extern "C" uintptr_t RouteScoreboardCall(void* scoreboardObject)
{
    loadedClient.scoreboardObject = scoreboardObject;
    const uintptr_t trampoline = scoreboardTrampoline;
    if (trampoline != 0 && (!settings.enabled || loadedClient.build == 0))
        return trampoline;
    MarkClientListHandled();
    return 0;
}

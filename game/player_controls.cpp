/*
 * Sets, reads and puts back the game's controls byte, each access under Guarded because the
 * address is fixed.
 */
#include "game/player_controls.h"

#include "core/fault_guard.h"
#include "game/game_addresses.h"
#include "game/game_memory.h"

void FreezePlayerControls()
{
    Guarded([] {
        WriteByte(game::controlsFrozenByte, 1);
        FillBytes(game::controlsStateBlock, 0, game::controlsStateSize);
    });
}

uint8_t ReadPlayerControlsState()
{
    // Preset, so a read that faults still returns a defined value.
    uint8_t state = 0;
    Guarded([&state] { state = ReadByte(game::controlsFrozenByte); });
    return state;
}

void RestorePlayerControlsState(uint8_t state)
{
    Guarded([state] { WriteByte(game::controlsFrozenByte, state); });
}

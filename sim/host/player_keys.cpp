#include "sim/host/player_keys.h"

#include "sim/common/event_sink.h"
#include "sim/host/game_memory_map.h"

#include <windows.h>

namespace {

struct MovementKey {
    int virtualKey;
    const char* name;  // as the timeline's key names
};

const MovementKey movementKeys[] = {
    {'W', "w"}, {'A', "a"}, {'S', "s"}, {'D', "d"}, {VK_SPACE, "space"},
};

}  // namespace

void ReadPlayerKeys()
{
    // The game polls the keyboard itself, not through its window: a plug-in that swallows the
    // key messages does not stop the player walking, only this byte does.
    if (GameVariable<uint8_t>(GAME_CONTROLS_FROZEN) != 0)
        return;
    for (const MovementKey& key : movementKeys)
        if (GetAsyncKeyState(key.virtualKey) & 0x8000)
            RecordSimEvent("player_input", EventFields().Str("key", key.name));
}

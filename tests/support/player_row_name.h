// A row's name for rows a test makes itself: both forms, as the snapshot's reader leaves them.
#pragma once

#include "core/ansi_chars.h"
#include "scoreboard/player_snapshot.h"

// The ANSI name (cut to 31 bytes after a whole character) and its wide form; null as "".
inline void SetPlayerRowName(PlayerRow& row, const char* name)
{
    CopyAnsiText(row.name, sizeof row.name, name != nullptr ? name : "");
    WidenPlayerName(row);
}

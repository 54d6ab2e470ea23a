#include "scoreboard/player_marks.h"

#include "core/friend_list.h"
#include "core/settings.h"
#include "scoreboard/kept_slots.h"
#include "scoreboard/player_snapshot.h"
#include "ui/palette.h"
#include "ui/readable_color.h"

namespace {

// Most players of a server share a handful of colours (a team's, the default one): the last
// colour's answer is kept for the next row.
struct LastLightening {
    bool known;
    uint32_t color, readable;
};

uint32_t ReadableNameColor(uint32_t color, LastLightening& last)
{
    if (!last.known || last.color != color)
        last = {true, color, LightenUntilReadable(color, NameBackgroundColor())};
    return last.readable;
}

// What the list shows of a pool slot's player, kept for the "Left" list.
void KeepShownValues(KeptSlot& slot, const PlayerRow& row)
{
    slot.shown = true;
    slot.score = row.score;
    slot.ping = row.ping;
    slot.color = row.color;
    slot.nameColor = row.nameColor;
}

}  // namespace

uint32_t NameBackgroundColor() { return palette::selectedFill; }

void MarkPlayerRows()
{
    const int32_t count = playerSnapshot.rowCount < SnapshotCapacity ? playerSnapshot.rowCount : SnapshotCapacity;
    const bool lighten = settings.readableColors;
    // Without friends no name needs asking about.
    const bool anyFriends = friendList.count > 0;
    LastLightening last{};
    for (int32_t i = 0; i < count; ++i) {
        PlayerRow& row = playerSnapshot.rows[i];
        row.nameColor = lighten ? ReadableNameColor(row.color, last) : row.color;
        if (row.isLocal || !IsPlayerSlot(row.id)) {
            row.isFriend = anyFriends && IsFriend(friendList, row.name);
            continue;
        }
        KeepSlotName(row.id, row.name);
        KeptSlot& slot = KeptSlotOf(row.id);
        row.isFriend = anyFriends && IsKeptFriend(slot);
        KeepShownValues(slot, row);
    }
}
